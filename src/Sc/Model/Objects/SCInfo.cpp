/*
 * Turns a record's text and attributes into plain text or RTF. The record holds its attributes
 * only as indices, so each takes two lookups in the model, first for the attribute and then for
 * its type, which gives the name and kind. Both formatters go through the same walk and so show
 * the same entries in the same order.
 */
#include "Sc/Model/Objects/SCInfo.h"

#include "General/Translator.h"
#include "Sc/Model/Objects/SCAttribute.h"
#include "Sc/Model/SCFile.h"

namespace ZanLib {
namespace {

void ForEachAttribute(const SCInfo& info, const SCFile& model, auto visit) {
    for (uint32_t index : info.attributes)
        if (const SCAttribute* attribute = model.Find<SCAttribute>(index))
            if (const SCAttributeType* type = model.Find<SCAttributeType>(attribute->typeIndex))
                visit(*type, attribute->value);
}

/// Keeps text from a model from being taken for RTF commands.
String EscapedForRtf(String text) {
    // Backslashes go first: done last, this would double the one put before a brace, and "{" would
    // come out as "\\{".
    text.Replace("\\", "\\\\");
    text.Replace("{", "\\{");
    text.Replace("}", "\\}");
    return text;
}

} // namespace

uint32_t SCInfo::AddNullInfo(SCFile& model) {
    // Index 0 is right only for a record added to an empty list, and a repeated call adds nothing.
    if (model.Count<SCInfo>() == 0)
        model.Add<SCInfo>();
    return 0;
}

String SCInfo::FormatText(bool rich) const {
    const SCFile& model = SCFile::Default();
    return text + "\n\n" + (rich ? FormatAttributesRich(model) : FormatAttributes(model)) + "\n\n";
}

String SCInfo::FormatAttributes(const SCFile& model) const {
    String lines;
    ForEachAttribute(*this, model, [&](const SCAttributeType& type, const String& value) {
        lines.AppendFormat("%s: %s\n", type.name.CStr(), value.CStr());
    });
    return lines;
}

String SCInfo::FormatAttributesRich(const SCFile& model) const {
    String table = String::Formatted(
        "\\ansi\\deff0\\trowd\\cellx1500\\cellx5200\\intbl{\\b %s:}\\cell\\intbl{\\b %s:}\\cell\\row\n",
        Tr("Attribute"), Tr("Value"));
    ForEachAttribute(*this, model, [&](const SCAttributeType& type, const String& value) {
        const String cell = type.kind == SCAttributeType::kLinkKind
                                ? String(kLinkStart) + EscapedForRtf(value) + kLinkEnd
                                : " " + EscapedForRtf(value);
        // The space after \intbl ends that control word; without it the letters of the name would
        // be read as part of it.
        table.AppendFormat("\\trowd\\cellx1500\\cellx5200\\intbl %s\\cell\\intbl %s\\cell\\row\n",
                           EscapedForRtf(type.name).CStr(), cell.CStr());
    });
    return table;
}

} // namespace ZanLib
