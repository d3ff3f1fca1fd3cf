#pragma once

#include <string>

namespace ZanLib {

/// What differs between installations and is never built in.
enum class DeploymentValue {
    BundlePassword,   ///< SC_BUNDLE_PASSWORD
    RemoteApiAddress, ///< SC_REMOTE_API_ADDRESS; loopback unless set
    BugReportHost,    ///< SC_BUG_REPORT_HOST, as host or host:port
    WebServiceUrl,    ///< SC_WEB_SERVICE_URL
    SupportAddress,   ///< SC_SUPPORT_ADDRESS, where to mail a report that could not be posted
};

/// The environment variable, else the value of that name in the per-user store's key "Deployment". Empty if unset.
[[nodiscard]] std::string GetDeploymentValue(DeploymentValue value);

/// A sentence that tells the user how to set it.
[[nodiscard]] std::string HowToSetDeploymentValue(DeploymentValue value);

} // namespace ZanLib
