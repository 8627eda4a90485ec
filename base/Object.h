#pragma once

namespace base {

// Root of the component classes: the sender of every event is a TObject.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

} // namespace base
