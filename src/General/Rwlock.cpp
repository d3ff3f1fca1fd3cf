#include "General/Rwlock.h"

namespace ZanLib {

void Rwlock::LockWrite() {
    std::unique_lock guard(m_mutex);
    m_released.wait(guard, [this] { return !m_held; });
    m_held = true;
}

void Rwlock::Unlock() {
    const std::lock_guard guard(m_mutex);
    m_held = false;
    m_released.notify_one();
}

} // namespace ZanLib
