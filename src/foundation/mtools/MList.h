// A doubly linked list of object references that can be closed into a ring.
#pragma once

#include <cstdint>

#include "foundation/mtools/MRef.h"

namespace town {

template <class T>
class MList {
  public:
    using Data = MRef<T>;

    class MListNode {
      public:
        Data data{};
        MListNode* next = nullptr;
        MListNode* prev = nullptr;
    };

    MList() = default;
    explicit MList(bool circular) : mIsCircular(circular) {}
    MList(const MList&) = delete;
    MList& operator=(const MList&) = delete;
    ~MList() {
        MListNode* node = mStart;
        for (int32_t i = 0; i < mCount; ++i) {
            MListNode* next = node->next;
            delete node;
            node = next;
        }
    }

    int32_t count() const { return mCount; }
    bool isCircular() const { return mIsCircular; }

    // A new first node (data may be null).
    void PushFront(Data data) {
        MListNode* node = NewNode(std::move(data));
        if (mCount == 0) return MakeOnly(node);
        node->next = mStart;
        mStart->prev = node;
        mStart = node;
        CloseRing();
        ++mCount;
    }

    // A new last node (data may be null).
    void PushBack(Data data) {
        MListNode* node = NewNode(std::move(data));
        if (mCount == 0) return MakeOnly(node);
        node->prev = mEnd;
        mEnd->next = node;
        mEnd = node;
        CloseRing();
        ++mCount;
    }

    // Puts data right after the node offset steps from the first (offset 0: second place).
    // Null data is ignored. Open list: below 0 goes first, from the last node on goes last.
    // Ring: below 1 goes after the first node; steps go round the ring. A node put after the
    // last node becomes the last.
    void Insert(Data data, int32_t offset) {
        if (MIsNull<T>(data)) return;
        if (mCount == 0) return PushFront(std::move(data));
        if (!mIsCircular) {
            if (offset < 0) return PushFront(std::move(data));
            if (offset >= mCount - 1) return PushBack(std::move(data));
        } else if (offset < 1) {
            offset = 0;
        }
        MListNode* at = Step(offset);
        if (at == mEnd) return PushBack(std::move(data));
        MListNode* node = NewNode(std::move(data));
        node->prev = at;
        node->next = at->next;
        at->next->prev = node;
        at->next = node;
        ++mCount;
    }

    // The data idx steps from the first node: the first for idx below 0, the last for idx past
    // the end of an open list, round the ring otherwise. Null when empty.
    Data ObjectAtIndex(int32_t idx) const {
        if (mCount == 0) return Data{};
        if (idx < 0) return mStart->data;
        if (!mIsCircular && idx >= mCount) return mEnd->data;
        return Step(idx)->data;
    }

    Data GetFront() const { return mCount == 0 ? Data{} : mStart->data; }
    Data GetBack() const { return mCount == 0 ? Data{} : mEnd->data; }

    // Removes the first node and gives its data; null when empty.
    Data PopFront() {
        if (mCount == 0) return Data{};
        MListNode* node = mStart;
        if (mCount == 1) {
            mStart = mEnd = nullptr;
        } else {
            mStart = node->next;
            mStart->prev = nullptr;
            if (mIsCircular) CloseRing();
        }
        return Release(node);
    }

    // Removes the last node and gives its data; null when empty.
    Data PopBack() {
        if (mCount == 0) return Data{};
        MListNode* node = mEnd;
        if (mCount == 1) {
            mStart = mEnd = nullptr;
        } else {
            mEnd = node->prev;
            mEnd->next = nullptr;
            if (mIsCircular) CloseRing();
        }
        return Release(node);
    }

  private:
    static MListNode* NewNode(Data data) {
        auto* node = new MListNode();
        node->data = std::move(data);
        return node;
    }

    void MakeOnly(MListNode* node) {
        mStart = mEnd = node;
        CloseRing();
        mCount = 1;
    }

    // In a ring the last node leads to the first and back.
    void CloseRing() {
        if (!mIsCircular) return;
        mEnd->next = mStart;
        mStart->prev = mEnd;
    }

    MListNode* Step(int32_t steps) const {
        if (mIsCircular) steps %= mCount;
        MListNode* node = mStart;
        for (int32_t i = 0; i < steps; ++i) node = node->next;
        return node;
    }

    Data Release(MListNode* node) {
        Data data = std::move(node->data);
        delete node;
        --mCount;
        return data;
    }

    MListNode* mStart = nullptr;
    MListNode* mEnd = nullptr;
    int32_t mCount = 0;
    bool mIsCircular = false;
};

}  // namespace town
