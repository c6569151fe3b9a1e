#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <queue>
#include <utility>

// A first-in first-out queue shared by two threads. Every operation holds the
// mutex; a consumer may wait for an element, and another thread may wake it
// without one (break_waiting).
template <typename T>
class threadsafequeue
{
public:
    threadsafequeue() = default;
    threadsafequeue(const threadsafequeue &) = delete;
    threadsafequeue &operator=(const threadsafequeue &) = delete;

    // Appends a copy; wakes one waiter when the queue was empty.
    void push(T value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool wasEmpty = m_data.empty();
        m_data.push(std::move(value));
        if (wasEmpty)
            m_cond.notify_one();
    }

    bool empty() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_data.empty();
    }

    std::size_t size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_data.size();
    }

    // Moves the oldest element into value; false when the queue is empty.
    bool try_pop(T &value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_data.empty())
            return false;
        value = std::move(m_data.front());
        m_data.pop();
        return true;
    }

    // Waits until an element is queued or break_waiting() was called, moves
    // the oldest element into value when there is one, and clears the break.
    // Returns whether an element was taken.
    bool wait_and_pop(T &value)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cond.wait(lock, [this] { return !m_data.empty() || m_break_waiting; });
        bool taken = false;
        if (!m_data.empty()) {
            value = std::move(m_data.front());
            m_data.pop();
            taken = true;
        }
        m_break_waiting = false;
        return taken;
    }

    // Wakes one waiter even though nothing is queued.
    void break_waiting()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_break_waiting = true;
        m_cond.notify_one();
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::queue<T>().swap(m_data);
    }

private:
    std::condition_variable m_cond;
    mutable std::mutex m_mutex;
    bool m_break_waiting = false;
    std::queue<T> m_data;
};
