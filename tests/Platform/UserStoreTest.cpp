/*
 * Writes values through Update and reads them back from the file, with awkward names, several
 * processes at once and damaged content. Update hands the callback a tree to change, and a reader
 * gets a tree of its own. The last test puts a value first into the default store and then into
 * the environment, and clears both so that they do not reach other tests.
 */
#include "Platform/UserStore.h"

#include "Platform/Deployment.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZanLib {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

bool Store(const UserStore& store, const std::string& key, const std::string& name, const KeyTree::Value& value) {
    return store.Update([&](KeyTree& tree) {
        tree.Create(key)[name] = value;
        return true;
    });
}

TEST(UserStore, AnyNameAndValueComesBackFromAPrivateFile) {
    const Testing::TempFolder folder;
    const UserStore store(folder / "not/yet");
    // The length of 20 takes in the null in the literal and the one that ends it; %41 must not
    // come back as A.
    const KeyTree::Values values = {{"[a]", std::string("line\r\n[b]\n%41 100%\0", 20)},
                                    {"#x=y", 0xFFFFFFFFU},
                                    {"", KeyTree::Bytes{0, 255}},
                                    {"none", KeyTree::Bytes{}}};
    for (const auto& [name, value] : values)
        ASSERT_TRUE(Store(store, "..\\/etc]\n\\Sub", name, value));

    const KeyTree tree = store.Read();
    // Backslashes part the keys, while the slash and the line end belong to a name; case and a
    // trailing backslash make no difference.
    ASSERT_NE(tree.Find("..\\/ETC]\n\\sub\\"), nullptr);
    EXPECT_EQ(*tree.Find("..\\/ETC]\n\\sub\\"), values);
    EXPECT_THAT(tree.Subkeys(""), ElementsAre(".."));
    struct stat status {};
    ASSERT_EQ(stat(store.Path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U);
}

TEST(UserStore, ProgramsThatWriteAtOnceLoseNothing) {
    constexpr int kWriters = 3;
    constexpr int kValuesEach = 20;
    const Testing::TempFolder folder;
    const UserStore store(folder.Path());
    std::vector<pid_t> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        // The parent sees a child's number and goes on forking; the child sees 0 and writes.
        if (writers.emplace_back(fork()) != 0)
            continue;
        for (int i = 0; i < kValuesEach; ++i)
            Store(store, "Key", std::to_string(writer * kValuesEach + i), 1U);
        _exit(0);
    }
    for (const pid_t writer : writers)
        waitpid(writer, nullptr, 0);
    // Names run from 0 to 59 without overlap, so a count below 60 means that one process saved
    // over another's value.
    EXPECT_EQ(store.Read().Create("Key").size(), size_t{kWriters * kValuesEach});
}

TEST(UserStore, DamagedFilesAreSetAsideWithALine) {
    const Testing::TempFolder folder;
    const UserStore store(folder.Path());
    testing::internal::CaptureStderr();
    folder.Write("store.ini", "[Key]\na=number:x\n");
    EXPECT_EQ(store.Read().Find("Key"), nullptr);
    // A second kind of damage, a header left open, gets the next free number, as damaged-1 is
    // taken.
    folder.Write("store.ini", "[Key");
    EXPECT_TRUE(Store(store, "Key", "b", 2U));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("set aside as " + folder / "store.ini.damaged-2"));
    EXPECT_EQ(folder.Read("store.ini.damaged-1"), "[Key]\na=number:x\n");
    EXPECT_EQ(folder.Read("store.ini.damaged-2"), "[Key");
    EXPECT_NE(store.Read().FindValue("Key", "B"), nullptr);
}

TEST(Deployment, EnvironmentOverridesStoreWhichOverridesDefault) {
    EXPECT_EQ(GetDeploymentValue(DeploymentValue::RemoteApiAddress), "127.0.0.1");
    EXPECT_EQ(GetDeploymentValue(DeploymentValue::WebServiceUrl), "");
    Store(UserStore(), "Deployment", "SC_WEB_SERVICE_URL", "http://stored");
    EXPECT_EQ(GetDeploymentValue(DeploymentValue::WebServiceUrl), "http://stored");
    setenv("SC_WEB_SERVICE_URL", "http://given", 1);
    EXPECT_EQ(GetDeploymentValue(DeploymentValue::WebServiceUrl), "http://given");
    unsetenv("SC_WEB_SERVICE_URL");
    unlink(UserStore().Path().c_str());
}

} // namespace
} // namespace ZanLib
