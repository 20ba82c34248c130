/*
 * Keeps events in a ring where head and tail name the slots last written and last read, so equal
 * indices mean empty.
 */
#include "core/EventQueue.h"

EventQueue::EventQueue(int capacity)
    : buffer(new Event[capacity > 0 ? capacity : 1]), size(capacity > 0 ? capacity : 1) {}

int EventQueue::push(const Event& e) {
    int next = (head + 1) % size;
    if (next == tail) {
        return 0;
    }
    head = next;
    buffer[head] = e;
    return 1;
}

int EventQueue::pop(Event* e) {
    if (tail == head) {
        return 0;
    }
    tail = (tail + 1) % size;
    if (e) {
        *e = buffer[tail];
    }
    return 1;
}

int EventQueue::count() const {
    // Adding size keeps the difference from going negative: head 1, tail 3 and size 4 give 2.
    return (head - tail + size) % size;
}
