#pragma once
// A child object that does not implement IGlobal itself but hands one out through its "IGH"
// property, as the control does. The hand-over (IGlobalHelper::HandOver) asks it for that IGlobal.
#include <memory>

namespace esd {

class IGlobal;

class IGlobalProvider {
public:
    virtual ~IGlobalProvider() = default;
    virtual std::shared_ptr<IGlobal> IGHInterface() = 0;

protected:
    IGlobalProvider() = default;
    IGlobalProvider(const IGlobalProvider&) = default;
    IGlobalProvider& operator=(const IGlobalProvider&) = default;
};

}  // namespace esd
