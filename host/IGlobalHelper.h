#pragma once
// The component's IGlobal: every instance reads and writes the same module-wide service slots, so
// which instance a host uses does not matter.
//
// Module-wide means one set per user-interface thread (thread_local), shared by the whole
// component on that thread: the four slots, the count of live IGlobalHelper instances and the
// cached host form. Creating an instance adds one to the count; destroying one subtracts one, and
// when no instance is left the four slots are released (the host form cache is a weak pointer and
// never dangles).
//
// Hand-over: a child object the component creates receives this thread's GIC (HandOver). When no
// GIC is held, one is made by the factory the host registered with setServicesFactory() (the
// suite library's role); without a factory the hand-over fails with error 91.
#include <cstdint>
#include <functional>
#include <memory>

#include "host/IGlobal.h"

class QWidget;

namespace esd {

class IGlobalHelper : public Object, public IGlobal {
public:
    IGlobalHelper();
    ~IGlobalHelper() override;
    IGlobalHelper(const IGlobalHelper&) = delete;
    IGlobalHelper& operator=(const IGlobalHelper&) = delete;

    std::shared_ptr<Object> DAC() const override;
    void setDAC(std::shared_ptr<Object> dac) override;
    std::shared_ptr<GlobalServices> GIC() const override;
    void setGIC(std::shared_ptr<GlobalServices> gic) override;
    std::shared_ptr<Object> GC() const override;
    void setGC(std::shared_ptr<Object> gc) override;
    std::shared_ptr<Object> PV() const override;
    void setPV(std::shared_ptr<Object> pv) override;

    // The host's form, owner of the component's dialogs: cached from GIC's HostForm the first
    // time GIC has one; null while neither has one.
    static QWidget* HostForm();

    // Gives `child` this thread's GIC: creates one when none is held, fills an empty GIC
    // HostForm from the cache, finds the child's IGlobal (the child itself, or its IGH) and sets
    // its GIC. A child offering neither gets nothing.
    static void HandOver(Object& child);

    // Live IGlobalHelper instances on this thread.
    static std::int32_t LiveInstanceCount();

    // Where a GIC comes from when a hand-over finds none. Set once at start-up.
    using ServicesFactory = std::function<std::shared_ptr<GlobalServices>()>;
    static void setServicesFactory(ServicesFactory factory);
};

}  // namespace esd
