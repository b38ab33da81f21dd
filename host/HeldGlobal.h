#pragma once
// An IGlobal that keeps the four references it is given and hands them back: all a child object
// of the suite (the date/time pop-up, the time clock) needs to take part in the hand-over.
#include <memory>
#include <utility>

#include "host/IGlobal.h"

namespace esd {

class HeldGlobal : public IGlobal {
public:
    std::shared_ptr<Object> DAC() const override { return m_dac; }
    void setDAC(std::shared_ptr<Object> dac) override { m_dac = std::move(dac); }
    std::shared_ptr<GlobalServices> GIC() const override { return m_gic; }
    void setGIC(std::shared_ptr<GlobalServices> gic) override { m_gic = std::move(gic); }
    std::shared_ptr<Object> GC() const override { return m_gc; }
    void setGC(std::shared_ptr<Object> gc) override { m_gc = std::move(gc); }
    std::shared_ptr<Object> PV() const override { return m_pv; }
    void setPV(std::shared_ptr<Object> pv) override { m_pv = std::move(pv); }

private:
    std::shared_ptr<Object> m_dac;
    std::shared_ptr<GlobalServices> m_gic;
    std::shared_ptr<Object> m_gc;
    std::shared_ptr<Object> m_pv;
};

}  // namespace esd
