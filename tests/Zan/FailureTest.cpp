/*
 * Checks how failed assertions and exceptions reach whoever presents them. A recorder takes the
 * place of the presenter in most tests and collects each report as one text, with a bar between
 * its parts. One test goes without a presenter, to see what lands on standard error.
 */
#include "Support/FailureRecorder.h"
#include "Zan/Assert.h"
#include "Zan/Exceptions.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

TEST(Assert, ReportsOnlyWhatFailsAndGoesOn) {
    const Testing::FailureRecorder recorder;
    int calls = 0;
    // The condition must run exactly once. The arguments of a message must not run at all when the
    // condition holds, or `calls` would be 2 on the next line.
    ZAN_ASSERT(++calls == 1);
    ZAN_ASSERT_F(calls == 1, "%d", ++calls);
    EXPECT_TRUE(ZAN_VERIFY(calls == 1));

    ZAN_ASSERT_F(calls == 2, "only %d", calls);
    EXPECT_FALSE(ZAN_VERIFY(calls < 0));
    EXPECT_THAT(recorder.reports,
                ElementsAre(MatchesRegex(R"(calls == 2\|.*FailureTest.cpp\([0-9]+\): In TestBody\(\) \|only 1)"),
                            MatchesRegex(R"(calls < 0\|.*: In TestBody\(\) \|)")));
}

TEST(Assert, GoesToStandardErrorByDefault) {
    // The old presenter has to be put back at the end: it is what turns unexpected assertions in
    // other tests into failures.
    FailurePresenter* const installed = FailurePresenter::Install(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AssertFailedF("a < b", "f.cpp(3): In F() ", "b is %d", 7));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Assertion:\n\"a < b\" failed in f.cpp(3): In F() \nb is 7\n");
    FailurePresenter::Install(installed);
}

TEST(Exceptions, EachKindShowsItselfThroughTheBase) {
    const Testing::FailureRecorder recorder;
    // Taking the base by reference keeps the real kind, so each exception shows its own title and
    // text.
    const auto show = [](const ZanExpBase& exception) { exception.ShowMessage(); };
    show(ZanExpRange("two\r\nlines", 8, "a.cpp"));
    show(ZanExpActionCancelled());
    show(ZanExpNoMem("detail", 9, "b.cpp"));
    EXPECT_THAT(recorder.reports,
                ElementsAre("ZanLib error|\ntwo\nlines Error at line 8 in file a.cpp.\n",
                            "Cancelled|\nUser cancelled the action.\n",
                            "Out of memory|Not enough memory to complete this operation.\nIt's recommended to upgrade "
                            "your PC with more memory\n\nMore information:\ndetail\n\nOccured in b.cpp:9"));
}

TEST(Exceptions, KnowWhereTheyWereMadeAndCutLongTexts) {
    const std::string text(3000, 'x');
    // The exception must be made on the very next line; anything put between the two makes this
    // number wrong. The exception takes the place of its caller, not of its constructor.
    const int line = __LINE__ + 1;
    const ZanExpRange exception(text.c_str());
    EXPECT_EQ(exception.line, line);
    EXPECT_STREQ(exception.file, __FILE__);
    // Of 3000 characters the exception keeps 2047, and the text for display is cut again, to 1998
    // in all.
    EXPECT_EQ(exception.message, text.substr(0, 2047));
    EXPECT_EQ(exception.DisplayText("Error").size(), 1998U);
}

} // namespace
} // namespace ZanLib
