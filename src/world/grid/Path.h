// A walking route: a singly linked list of positions with a cursor for the walker.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "foundation/Exception.h"
#include "foundation/NotImplementedException.h"

namespace town {

// Built back to front (Add puts each position in front); read from head to the last node.
// The cursor (Begin, Current, Next, Done) and the enumerator are independent of each other.
template <class T>
class Path {
  public:
    class PathNode {
      public:
        explicit PathNode(T position) : position(std::move(position)) {}

        std::unique_ptr<PathNode> next;
        T position;
    };

    // Walks the nodes from the head without touching the path's cursor. Like a fresh
    // enumerator it stands before the first node; it cannot be rewound.
    class Enumerator {
      public:
        explicit Enumerator(const PathNode* head) : upcoming(head) {}

        // Steps to the next position; false once past the last node.
        bool MoveNext() {
            at = upcoming;
            if (at) upcoming = at->next.get();
            return at != nullptr;
        }
        // The position reached by the last MoveNext that returned true.
        const T& Current() const {
            if (!at) throw InvalidOperationException("Enumeration has not started or is over.");
            return at->position;
        }
        // Rewinding is not supported.
        void Reset() { throw NotImplementedException("Path enumerators cannot be reset."); }

      private:
        const PathNode* upcoming;
        const PathNode* at = nullptr;
    };

    // Read-only iteration for range loops, head to last node.
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        explicit const_iterator(const PathNode* node) : node(node) {}
        const T& operator*() const { return node->position; }
        const T* operator->() const { return &node->position; }
        const_iterator& operator++() {
            node = node->next.get();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            node = node->next.get();
            return before;
        }
        bool operator==(const const_iterator& other) const { return node == other.node; }

      private:
        const PathNode* node = nullptr;
    };

    Path() = default;
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;
    // Unlinks node by node so a long route cannot exhaust the stack.
    ~Path() {
        std::unique_ptr<PathNode> node = std::move(head);
        while (node) node = std::move(node->next);
    }

    // The new position becomes the head.
    void Add(T position) {
        auto node = std::make_unique<PathNode>(std::move(position));
        node->next = std::move(head);
        head = std::move(node);
    }
    void Begin() { current = head.get(); }
    // The position at the cursor; a NullReferenceException when the cursor is past the end.
    const T& Current() const {
        if (!current) throw NullReferenceException("The path cursor is past the last node.");
        return current->position;
    }
    // Moves the cursor on; true when it has left the last node.
    bool Next() {
        if (current) current = current->next.get();
        return Done();
    }
    bool Done() const { return current == nullptr; }

    Enumerator GetEnumerator() const { return Enumerator(head.get()); }
    const_iterator begin() const { return const_iterator(head.get()); }
    const_iterator end() const { return const_iterator(nullptr); }

  private:
    std::unique_ptr<PathNode> head;
    PathNode* current = nullptr;
};

}  // namespace town
