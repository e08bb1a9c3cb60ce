/*
 * Collects content types and relationships in the order they are added and renders each collection
 * as one XML string on request. Xml only reads the lists, so an entry added afterwards is missing
 * from a string already returned; a writer has to render last. Duplicates are not filtered out.
 */
#include "UvbkOfficeParts.h"

#include "UvbkZipPackage.h"

void TvbkContentTypes::Default(const std::string& Extension, const std::string& ContentType)
{
    FDefaults.emplace_back(Extension, ContentType);
}

void TvbkContentTypes::Override(const std::string& PartName, const std::string& ContentType)
{
    FOverrides.emplace_back(PartName, ContentType);
}

std::string TvbkContentTypes::Xml() const
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
    for (const auto& [extension, type] : FDefaults) {
        xml += "<Default Extension=\"" + vbkXmlEscape(extension) + "\" ContentType=\"" + vbkXmlEscape(type) + "\"/>";
    }
    for (const auto& [part, type] : FOverrides) {
        xml += "<Override PartName=\"" + vbkXmlEscape(part) + "\" ContentType=\"" + vbkXmlEscape(type) + "\"/>";
    }
    return xml + "</Types>\n";
}

std::string TvbkRelationships::Add(const std::string& Type, const std::string& Target)
{
    // The number is the list's length before the push plus one, so the first item gets "rId1" and
    // the third "rId3". Items are never removed, which keeps the ids unique within one object;
    // another object starts again at "rId1".
    FItems.push_back({"rId" + std::to_string(FItems.size() + 1), Type, Target});
    return FItems.back().Id;
}

std::string TvbkRelationships::Xml() const
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const TRelationship& r : FItems) {
        xml += "<Relationship Id=\"" + r.Id + "\" Type=\"" + vbkXmlEscape(r.Type) + "\" Target=\"" +
               vbkXmlEscape(r.Target) + "\"/>";
    }
    return xml + "</Relationships>\n";
}
