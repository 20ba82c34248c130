#include "app/Scene.h"

#include "core/StringCopy.h"

void Scene::List::append(Node* node) {
    ListCell* cell = new ListCell(node);
    if (!head) {
        head = cell;
    } else {
        tail->next = cell;
    }
    tail = cell;
}

void Scene::List::clear() {
    ListCell* cell = head;
    while (cell) {
        ListCell* next = cell->next;
        cell->release();
        cell = next;
    }
    head = tail = nullptr;
}

Scene::Scene(const char* sceneName) : name(copyString(sceneName)) {}

Scene::~Scene() {
    updateList.clear();
    drawList.clear();
    eventList.clear();
    delete[] name;
}

int Scene::addNode(Node* node, int flags) {
    updateList.append(node);
    drawList.append(node);
    if (flags & 1) {
        eventList.append(node);
    }
    return 1;
}

// Walks a list in insertion order, handing each node its owner first; stops
// at the first node whose visit answers 0.
template <typename Visit>
int Scene::walk(const List& list, Visit visit) {
    for (ListCell* cell = list.head; cell; cell = cell->next) {
        Node* node = cell->node;
        if (!node) {
            continue;
        }
        node->owner = owner;
        if (visit(node) == 0) {
            return 0;
        }
    }
    return 1;
}

int Scene::enterNodes() {
    return walk(updateList, [](Node* node) { return node->enter(); });
}

int Scene::leaveNodes() {
    return walk(updateList, [](Node* node) { return node->leave(); });
}

int Scene::updateNodes(float dt) {
    return walk(updateList, [dt](Node* node) {
        return node->active ? node->update(dt) : node->updateInactive(dt);
    });
}

int Scene::drawNodes(float dt) {
    return walk(drawList, [dt](Node* node) { return node->visible ? node->draw(dt) : 1; });
}

int Scene::postEvent(const Event& e) {
    if (e.type != Event::Overlap) {
        return 0;
    }
    for (ListCell* cell = eventList.head; cell; cell = cell->next) {
        Node* node = cell->node;
        if (node && node->active && node->events) {
            node->events->push(e);
        }
    }
    return 1;
}
