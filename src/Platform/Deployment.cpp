/*
 * Looks up settings that vary by installation, first in the environment, then in the user's store,
 * and last in a built-in fallback. Lookup and user instructions both take the name from
 * DefinitionOf, so they cannot disagree.
 */
#include "Platform/Deployment.h"

#include "Platform/UserStore.h"
#include "Zan/FormatText.h"

#include <cstdlib>

namespace ZanLib {
namespace {

constexpr const char* kStoreKey = "Deployment";

struct Definition {
    const char* name;
    const char* fallback = "";
};

Definition DefinitionOf(DeploymentValue value) {
    switch (value) {
    case DeploymentValue::BundlePassword: return {"SC_BUNDLE_PASSWORD"};
    case DeploymentValue::RemoteApiAddress: return {"SC_REMOTE_API_ADDRESS", "127.0.0.1"};
    case DeploymentValue::BugReportHost: return {"SC_BUG_REPORT_HOST"};
    case DeploymentValue::WebServiceUrl: return {"SC_WEB_SERVICE_URL"};
    case DeploymentValue::SupportAddress: return {"SC_SUPPORT_ADDRESS"};
    }
    return {""};
}

} // namespace

std::string GetDeploymentValue(DeploymentValue value) {
    const Definition definition = DefinitionOf(value);
    // A variable that is set but empty counts as unset and lets the store decide.
    if (const char* variable = std::getenv(definition.name); variable && *variable)
        return variable;
    const KeyTree tree = UserStore().Read();
    // An entry of another type than text gives null here and is treated like a missing one, as is
    // an empty text.
    const auto* stored = std::get_if<std::string>(tree.FindValue(kStoreKey, definition.name));
    return stored && !stored->empty() ? *stored : definition.fallback;
}

std::string HowToSetDeploymentValue(DeploymentValue value) {
    const char* name = DefinitionOf(value).name;
    return FormatText("Set the environment variable %s, or add the line \"%s=text:VALUE\" below \"[%s]\" in %s.", name,
                      name, kStoreKey, UserStore().Path().c_str());
}

} // namespace ZanLib
