#pragma once

#include <condition_variable>
#include <mutex>

namespace ZanLib {

/// Lets one writer in at a time. It is not re-entrant and has no owner: any thread may unlock it, and unlocking
/// a free lock leaves it free.
class Rwlock {
public:
    /// Waits until the lock is free and takes it.
    void LockWrite();
    void Unlock();

    /// Holds the lock for writing while it lives.
    class WriteScope {
    public:
        explicit WriteScope(Rwlock& lock) : m_lock(lock) { m_lock.LockWrite(); }
        ~WriteScope() { m_lock.Unlock(); }
        WriteScope(const WriteScope&) = delete;
        WriteScope& operator=(const WriteScope&) = delete;

    private:
        Rwlock& m_lock;
    };

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
};

} // namespace ZanLib
