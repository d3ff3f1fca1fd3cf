/*
 * Checks switching the language and the fallback for texts without a translation.
 */
#include "General/Translator.h"

#include <gtest/gtest.h>

namespace ZanLib {
namespace {

TEST(Translator, SwitchesToTheBuiltCatalogueAndBack) {
    EXPECT_TRUE(Translator::HasLanguage("de"));
    EXPECT_FALSE(Translator::HasLanguage("DE"));

    Translator::SetLanguage("de");
    EXPECT_STREQ(Translator::CurrentDomain(), "de");
    // The literal is split because the e would otherwise be read as part of the hex escape.
    EXPECT_STREQ(Tr("Close"), "Schlie\xDF"
                              "en");
    const char* unknown = "No such text";
    // Compares pointers: an unknown text comes back as the very same string.
    EXPECT_EQ(Tr(unknown), unknown);
    EXPECT_STREQ(Tr(""), "");
    EXPECT_STREQ(Tr(nullptr), "");

    Translator::SetLanguage("");
    EXPECT_STREQ(Tr("Close"), "Close");
}

} // namespace
} // namespace ZanLib
