#pragma once

#include <memory>

#include "core/Event.h"
#include "core/RefCounted.h"

// Fixed-size ring of events. One slot always stays free, so a queue of
// capacity n holds at most n - 1 events.
class EventQueue : public RefCounted {
public:
    explicit EventQueue(int capacity);
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // 1 when stored, 0 when the queue is full (the event is dropped).
    int push(const Event& e);
    // Takes the oldest event into *e: 1, or 0 when the queue is empty.
    int pop(Event* e);
    // Number of events waiting.
    int count() const;
    int capacity() const { return size; }

private:
    std::unique_ptr<Event[]> buffer;
    int size;
    int head = 0;  // slot written last
    int tail = 0;  // slot read last
};
