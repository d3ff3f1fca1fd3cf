/*
 * Checks that a second writer waits for the first and that a lock may be released by a thread
 * other than the one that took it.
 */
#include "General/Rwlock.h"

#include <gtest/gtest.h>

#include <future>

namespace ZanLib {
namespace {

TEST(Rwlock, AdmitsOneWriterAndHasNoOwner) {
    Rwlock lock;
    // Unlocking a free lock must do no harm to the locking that follows.
    lock.Unlock();
    lock.LockWrite();
    auto second = std::async(std::launch::async, [&] { lock.LockWrite(); });
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    lock.Unlock();
    second.get();
    // Releases the lock that the finished second thread took.
    lock.Unlock();
    const Rwlock::WriteScope again(lock);
}

} // namespace
} // namespace ZanLib
