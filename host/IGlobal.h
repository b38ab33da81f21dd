#pragma once
// The interface through which a component of the suite receives the host's shared services: four
// object members, each settable and readable. GIC is the services object the component calls
// (GlobalServices.h); DAC, GC and PV are only stored and handed back.
//
// IGlobalHelper is the component's implementation. A child object the component creates (the
// date/time pop-up, the time clock) takes part in the hand-over by implementing IGlobal itself or
// by offering one through IGlobalProvider.
#include <memory>

#include "host/GlobalServices.h"
#include "platform/values/Variant.h"

namespace esd {

class IGlobal {
public:
    virtual ~IGlobal() = default;

    virtual std::shared_ptr<Object> DAC() const = 0;
    virtual void setDAC(std::shared_ptr<Object> dac) = 0;
    virtual std::shared_ptr<GlobalServices> GIC() const = 0;
    virtual void setGIC(std::shared_ptr<GlobalServices> gic) = 0;
    virtual std::shared_ptr<Object> GC() const = 0;
    virtual void setGC(std::shared_ptr<Object> gc) = 0;
    virtual std::shared_ptr<Object> PV() const = 0;
    virtual void setPV(std::shared_ptr<Object> pv) = 0;

protected:
    IGlobal() = default;
    IGlobal(const IGlobal&) = default;
    IGlobal& operator=(const IGlobal&) = default;
};

}  // namespace esd
