/*
 * Keeps one thread_local set of slots behind every IGlobalHelper, so the accessors of any instance
 * read and write the same GIC, GC, PV and DAC. The constructor and destructor keep the live count,
 * and the destructor empties the four slots once the count drops below one. HandOver fills an
 * empty GIC from the registered factory, gives GIC the host form when it has none, and passes GIC
 * to the child's IGlobal found by childInterface.
 */
#include "host/IGlobalHelper.h"

#include <QPointer>
#include <QWidget>

#include "host/IGlobalProvider.h"
#include "platform/values/Error.h"

namespace esd {

namespace {

// hostForm is a QPointer, so it turns null by itself when the widget is destroyed, and HostForm()
// then asks GIC again.
struct ServiceSlots {
    std::shared_ptr<GlobalServices> gic;
    std::shared_ptr<Object> gc;
    std::shared_ptr<Object> pv;
    std::shared_ptr<Object> dac;
    std::int32_t liveInstanceCount = 0;
    QPointer<QWidget> hostForm;
};

ServiceSlots& serviceSlots() {
    // A helper used on another thread sees its own empty slots and its own count of zero.
    thread_local ServiceSlots perThread;
    return perThread;
}

// A function-local static shared by every thread, unlike the slots; it stays empty until
// setServicesFactory stores one.
IGlobalHelper::ServicesFactory& servicesFactory() {
    static IGlobalHelper::ServicesFactory factory;
    return factory;
}

// keepAlive holds the IGlobal a provider hands out, so the returned raw pointer stays valid for
// the caller's use; a child that is an IGlobal itself leaves keepAlive empty.
IGlobal* childInterface(Object& child, std::shared_ptr<IGlobal>& keepAlive) {
    if (auto* direct = dynamic_cast<IGlobal*>(&child)) {
        return direct;
    }
    if (auto* provider = dynamic_cast<IGlobalProvider*>(&child)) {
        keepAlive = provider->IGHInterface();
        return keepAlive.get();
    }
    return nullptr;
}

}  // namespace

IGlobalHelper::IGlobalHelper() { ++serviceSlots().liveInstanceCount; }

IGlobalHelper::~IGlobalHelper() {
    ServiceSlots& s = serviceSlots();
    --s.liveInstanceCount;
    // While any helper is left the slots are kept for it; hostForm is not reset, since it is weak.
    if (s.liveInstanceCount < 1) {
        s.gic.reset();
        s.gc.reset();
        s.pv.reset();
        s.dac.reset();
    }
}

std::shared_ptr<Object> IGlobalHelper::DAC() const { return serviceSlots().dac; }
void IGlobalHelper::setDAC(std::shared_ptr<Object> dac) { serviceSlots().dac = std::move(dac); }
std::shared_ptr<GlobalServices> IGlobalHelper::GIC() const { return serviceSlots().gic; }
void IGlobalHelper::setGIC(std::shared_ptr<GlobalServices> gic) { serviceSlots().gic = std::move(gic); }
std::shared_ptr<Object> IGlobalHelper::GC() const { return serviceSlots().gc; }
void IGlobalHelper::setGC(std::shared_ptr<Object> gc) { serviceSlots().gc = std::move(gc); }
std::shared_ptr<Object> IGlobalHelper::PV() const { return serviceSlots().pv; }
void IGlobalHelper::setPV(std::shared_ptr<Object> pv) { serviceSlots().pv = std::move(pv); }

QWidget* IGlobalHelper::HostForm() {
    ServiceSlots& s = serviceSlots();
    // Only a non-null form is cached, so when GIC has none it is asked again on the next call.
    if (s.hostForm.isNull() && s.gic) {
        if (QWidget* form = s.gic->HostForm()) {
            s.hostForm = form;
        }
    }
    return s.hostForm.data();
}

void IGlobalHelper::HandOver(Object& child) {
    ServiceSlots& s = serviceSlots();
    if (!s.gic && servicesFactory()) {
        s.gic = servicesFactory()();
    }
    if (!s.gic) {
        throw standardError(errc::ObjectVariableNotSet, "IGlobalHelper");
    }
    // HostForm() returns the cached form or null; with null, GIC's form stays empty.
    if (s.gic->HostForm() == nullptr) {
        s.gic->SetHostForm(HostForm());
    }
    std::shared_ptr<IGlobal> keepAlive;
    // A child that is neither an IGlobal nor an IGlobalProvider is skipped without error.
    if (IGlobal* target = childInterface(child, keepAlive)) {
        target->setGIC(s.gic);
    }
}

std::int32_t IGlobalHelper::LiveInstanceCount() { return serviceSlots().liveInstanceCount; }

void IGlobalHelper::setServicesFactory(ServicesFactory factory) {
    servicesFactory() = std::move(factory);
}

}  // namespace esd
