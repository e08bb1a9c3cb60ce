// The two bookkeeping parts of an Office Open XML package: the content
// types ("[Content_Types].xml") and a relationships part ("*.rels"). Plain
// C++.
#pragma once

#include <string>
#include <vector>

class TvbkContentTypes {
public:
    // A type for every part with this extension.
    void Default(const std::string& Extension, const std::string& ContentType);
    // The type of one part ("/word/document.xml").
    void Override(const std::string& PartName, const std::string& ContentType);
    std::string Xml() const;

private:
    std::vector<std::pair<std::string, std::string>> FDefaults;
    std::vector<std::pair<std::string, std::string>> FOverrides;
};

class TvbkRelationships {
public:
    // A relationship of Type to Target (relative to the part's folder);
    // returns its id ("rId1", "rId2", ...).
    std::string Add(const std::string& Type, const std::string& Target);
    std::string Xml() const;

private:
    struct TRelationship {
        std::string Id;
        std::string Type;
        std::string Target;
    };
    std::vector<TRelationship> FItems;
};
