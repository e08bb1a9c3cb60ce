// Stands in for the translation layer of the program: GNU gettext message
// catalogues ("<locale folder>/<code>/LC_MESSAGES/<domain>.mo") read by the
// program itself, the default text domain "Quelvor" and further domains
// searched after it ("VBKUnits"), Qt's own texts through a QTranslator
// when a "qtbase_<code>.qm" exists, and the form walker that translates
// the texts of a window and translates them again into another language.
//
// The locale folder is the folder the default text domain is bound to
// (InstallLocale binds it). A language is taken only when its code looks
// like one ("de", "pt_BR", "zh-Hans") and its folder exists; anything else
// changes nothing. Main thread only.
#pragma once

#include <QString>

#include <map>
#include <string>
#include <string_view>
#include <vector>

class QObject;
class QWidget;

// One compiled catalogue (".mo"): the translations of its messages. A file
// that is not a catalogue (wrong magic, tables or strings outside the
// file) loads nothing.
class TvbkMoCatalogue {
public:
    bool LoadFromFile(const std::string& FileName);
    bool LoadFromBytes(std::string_view Bytes);
    // The translation of MsgId, or nullptr.
    const std::string* Find(std::string_view MsgId) const;
    std::size_t Count() const { return FMessages.size(); }

private:
    std::map<std::string, std::string, std::less<>> FMessages;
};

// The default text domain (the product key) and the domains searched after
// it for texts the default one does not hold.
void vbkSetDefaultTextDomain(const std::string& Domain);
std::string vbkDefaultTextDomain();
void vbkAddDomainForResourceString(const std::string& Domain);

// The folder of the catalogues: where the default text domain is bound.
std::string vbkLocaleFolder();

// True for a code of two or three letters with an optional region or
// script part of two to eight letters or digits after "_" or "-".
bool vbkIsLanguageCode(std::string_view Code);

// Switches to the language of Code: loads its catalogues of every domain,
// installs Qt's own translation when there is one and binds vbkTranslate
// to the catalogues. A code that is no language code or has no folder in
// the locale folder changes nothing (false). "en" returns to the English
// originals (true).
bool vbkUseLanguage(const std::string& Code);
// The current language code; empty before any was used.
std::string GetCurrentLanguage();

// The text in the current language (the original where no catalogue of
// the language holds it).
std::string vbkGettext(std::string_view MsgId);

// Texts of these classes (by their class name, with or without "T") and
// of objects of these names are never translated by the form walker.
void TP_GlobalIgnoreClass(const std::string& ClassName);
void TP_IgnoreObjectName(const std::string& ObjectName);

// Translates every text of Root and its children (window title, labels,
// buttons, group boxes, tab captions, combo box, list, tree and table
// items and headers, menus and actions) and keeps each original, so that
// a later call translates the originals again: called after a language
// change it puts the window into the new language.
void TranslateComponent(QObject* Root);
void ReTranslateComponent(QObject* Root);

// The twelve long and short month names and the seven long and short day
// names through the translation, into the program's format settings.
void vbkTranslateMonthAndDayNames();
