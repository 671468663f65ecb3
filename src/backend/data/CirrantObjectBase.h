// Root of the backend data model: every node carries a fixed kind and writes itself as JSON.
#pragma once

#include <cstdint>
#include <string>

namespace town {

class CirrantObjectBase {
  public:
    // The kind tag of a node, fixed at construction.
    enum class IsType : int32_t {
        Int = 0,
        Float = 1,
        String = 2,
        Array = 3,
        Dictionary = 4,
        Object = 5,
        Module = 6,
        Management = 7,
        Boolean = 8,
        Null = 9,
    };

    explicit CirrantObjectBase(IsType type) : mType(type) {}
    virtual ~CirrantObjectBase() = default;
    CirrantObjectBase(const CirrantObjectBase&) = default;
    CirrantObjectBase& operator=(const CirrantObjectBase&) = default;

    IsType Type() const { return mType; }
    // The node's text form; the class name unless a class gives its own.
    virtual std::string ToString() const { return "CirrantObjectBase"; }
    // The node's JSON text; by default its text form, unquoted. The data-model classes write
    // through AppendJson instead, and their subclasses replace that.
    virtual std::string ToJsonString() const { return ToString(); }
    // Appends the node's JSON text to out; containers write their elements through it.
    virtual void AppendJson(std::string& out) const { out += ToJsonString(); }

  private:
    IsType mType;
};

}  // namespace town
