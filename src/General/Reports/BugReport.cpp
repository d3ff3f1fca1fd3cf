/*
 * Sends error reports to a configured host, or writes them to a file that the user picks.
 * SendBugReport asks for contact details and shows the outcome in a message box, while the silent
 * variants take the registered contact and log or return the outcome as text. Both ways go through
 * PostBugReport, and a failure there is answered with instructions for sending the report by hand.
 */
#include "General/Reports/BugReport.h"

#include "General/DebugLog.h"
#include "General/Http/Request.h"
#include "General/InputBox.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Registry.h"
#include "General/Translator.h"
#include "Platform/Deployment.h"
#include "Platform/TextMode.h"
#include "Zan/FormatText.h"

namespace ZanLib {
namespace {

constexpr const char* kEndpointPath = "/license/registerBugreport.cfm";
// A reply counts as success only if its body holds this text, so an unrelated page from the host
// is a failure.
constexpr const char* kAcknowledgement = "|REPORT_PROCESSED_OK|";

std::string Host() {
    return GetDeploymentValue(DeploymentValue::BugReportHost);
}

/// The server keeps reports with CR LF.
std::string WithCrLf(std::string_view report) {
    // Existing CR LF pairs are reduced first; otherwise the second step would turn them into CR CR
    // LF.
    return ReplaceAll(ReplaceAll(report, "\r\n", "\n"), "\n", "\r\n");
}

std::string RegisteredContact() {
    const std::string email = WinRegistryReadString("HKLM", GetRegistryBase(), "Email");
    const std::string owner = WinRegistryReadString("HKLM", GetRegistryBase(), "Owner");
    return owner.empty() ? email : email + " (" + owner + ')';
}

/// Follows the words "send it to".
std::string WhereToSend() {
    std::string text = GetDeploymentValue(DeploymentValue::SupportAddress);
    if (text.empty())
        text = Tr("the supplier of this program.");
    if (Host().empty())
        text += FormatText("\n\n%s %s", Tr("No server for reports has been named."),
                           HowToSetDeploymentValue(DeploymentValue::BugReportHost).c_str());
    return text;
}

bool AskReporter(std::string& email, std::string& description) {
    // Cancelling the first box skips the second.
    return InputBox(
               Tr("Contact information"),
               Tr("\nPlease enter your email address so we can\ncontact you if we need any additional\ninformation.\n"),
               email) &&
           InputBox(Tr("Brief description"),
                    Tr("Please write a brief description of what you were\ndoing before the error dialog appeared."),
                    description, true);
}

} // namespace

bool PostBugReport(std::string_view message, std::string_view email, std::string_view description) {
    const std::string host = Host();
    // Escaping keeps a "&" or "=" inside a report from being taken for the start of another field.
    std::string form = "errorMessage=" + Request::EscapeFormValue(message) +
                       "&email=" + Request::EscapeFormValue(email) +
                       "&description=" + Request::EscapeFormValue(description);
    std::string header;
    std::string body;
    // Without a host nothing is sent and the result is false.
    return !host.empty() && Request().PostForm(true, "http://" + host + kEndpointPath, form, header, body) &&
           body.find(kAcknowledgement) != body.npos;
}

void SendBugReport(std::string_view report) {
    std::string email = RegisteredContact();
    std::string description;
    // Without a host the questions are skipped, since the answers could not be sent. PostBugReport
    // then fails at once, and the last branch tells the user what to do instead.
    if (!Host().empty() && !AskReporter(email, description))
        TitledMessageBox(Tr("Report has not been sent."), Tr("Report cancelled"), BoxStyle::IconExclamation);
    else if (PostBugReport(WithCrLf(report), email, description))
        TitledMessageBox(Tr("Report was succesfully sent."), Tr("Report sent"), BoxStyle::IconInformation);
    else
        TitledMessageBox(Tr("Unable to send report,\nplease save the report text to a file\nand send it to\n") +
                         WhereToSend());
}

void SendBugReportSilently(std::string_view title, std::string_view text, std::string_view description) {
    // The text goes through "%s" so that a percent sign in it is not read as a format specifier.
    DebugLogWrite("%s", PostSilentBugReport(title, text, description).c_str());
}

std::string PostSilentBugReport(std::string_view title, std::string_view text, std::string_view description) {
    if (PostBugReport(std::string(title) + ": " + WithCrLf(text), RegisteredContact(), description))
        return "Mail: report was succesfully sent.\n";
    return "Mail: unable to send report,\nplease save the report text to a file\nand send it to\n" + WhereToSend() +
           '\n';
}

void SaveReportToFile(std::string_view report) {
    const std::string path = AskForFile({.purpose = FileQuestion::Purpose::Save,
                                         .path = "errorInfo.txt",
                                         .filter = Tr("Error information (*.txt)|*.txt||")});
    // An empty path means that no file was chosen, so nothing is written and no error is shown.
    if (!path.empty() && !WriteTextFile(path, ReplaceAll(report, "\r\n", "\n")))
        ShowError(Tr("Error"), "%s", Tr("Saving failed."));
}

} // namespace ZanLib
