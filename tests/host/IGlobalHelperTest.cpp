/*
 * Tests for IGlobalHelper, whose instances share four service slots (GIC, DAC, PV and GC) for each
 * thread. A value set through any instance is seen by all of them, and the slots are emptied only
 * when the thread's last instance is destroyed. The tests also cover the host form cache: it reads
 * the form from the GIC while the cache is empty and answers null once that widget is destroyed.
 * HandOver passes the GIC to a child that is itself an IGlobal or that offers one, and it falls
 * back on the services factory when no GIC is set. InertServices stands in for the services, so
 * only object identity and the host form matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <QWidget>

#include "host/HeldGlobal.h"
#include "host/IGlobalHelper.h"
#include "host/IGlobalProvider.h"
#include "platform/values/Error.h"
#include "tests/host/InertServices.h"

namespace esd {
namespace {

using test::InertServices;

// Every test leaves no helper alive, so the thread's slots start empty.
class IGlobalHelperTest : public ::testing::Test {
protected:
    // Clearing the factory keeps one test's factory from reaching the next; the count check proves
    // every helper the test made is gone, which is what lets the next test start with empty slots.
    void TearDown() override {
        IGlobalHelper::setServicesFactory({});
        ASSERT_EQ(IGlobalHelper::LiveInstanceCount(), 0);
    }
};

// first sets GIC and second sets GC, yet each reads the other's value, so the slots are not held
// per instance.
TEST_F(IGlobalHelperTest, InstancesShareTheSlots) {
    auto gic = std::make_shared<InertServices>();
    auto gc = std::make_shared<InertServices>();
    IGlobalHelper first;
    IGlobalHelper second;
    first.setGIC(gic);
    second.setGC(gc);
    EXPECT_EQ(second.GIC(), gic);
    EXPECT_EQ(first.GC(), gc);
    EXPECT_EQ(IGlobalHelper::LiveInstanceCount(), 2);
}

// watched observes the services without owning them; with second still alive after first is
// destroyed the object stays held, and it expires only when second leaves scope, after which a new
// helper sees all four slots empty.
TEST_F(IGlobalHelperTest, LastInstanceGoneReleasesAllFourSlots) {
    auto gic = std::make_shared<InertServices>();
    std::weak_ptr<GlobalServices> watched = gic;
    {
        auto first = std::make_unique<IGlobalHelper>();
        first->setGIC(std::move(gic));
        first->setDAC(std::make_shared<InertServices>());
        first->setPV(std::make_shared<InertServices>());
        first->setGC(std::make_shared<InertServices>());
        IGlobalHelper second;
        first.reset();
        EXPECT_FALSE(watched.expired()) << "one instance is still alive";
    }
    EXPECT_TRUE(watched.expired());
    IGlobalHelper fresh;
    EXPECT_EQ(fresh.GIC(), nullptr);
    EXPECT_EQ(fresh.DAC(), nullptr);
    EXPECT_EQ(fresh.GC(), nullptr);
    EXPECT_EQ(fresh.PV(), nullptr);
}

// The other thread's own helper sees an empty GIC and a live count of 1, its own instance alone,
// so both the slots and the count are per thread; the main thread's GIC is untouched.
TEST_F(IGlobalHelperTest, SlotsBelongToTheirThread) {
    IGlobalHelper helper;
    helper.setGIC(std::make_shared<InertServices>());
    std::shared_ptr<GlobalServices> seenElsewhere = helper.GIC();
    std::int32_t countElsewhere = -1;
    std::thread other([&] {
        IGlobalHelper there;
        seenElsewhere = there.GIC();
        countElsewhere = IGlobalHelper::LiveInstanceCount();
    });
    other.join();
    EXPECT_EQ(seenElsewhere, nullptr);
    EXPECT_EQ(countElsewhere, 1);
    EXPECT_NE(helper.GIC(), nullptr);
}

// HostForm is null while the services report none, then caches the first form they report; a later
// SetHostForm with the second form does not replace the cached one.
TEST_F(IGlobalHelperTest, HostFormIsCachedOnceTheServicesHaveOne) {
    QWidget firstForm;
    QWidget secondForm;
    auto gic = std::make_shared<InertServices>();
    IGlobalHelper helper;
    helper.setGIC(gic);
    EXPECT_EQ(IGlobalHelper::HostForm(), nullptr);
    gic->SetHostForm(&firstForm);
    EXPECT_EQ(IGlobalHelper::HostForm(), &firstForm);
    gic->SetHostForm(&secondForm);
    EXPECT_EQ(IGlobalHelper::HostForm(), &firstForm) << "the cache is read only while empty";
}

// After SetHostForm(nullptr) only the cache refers to the form; once the widget is destroyed at
// the end of the block, HostForm answers null.
TEST_F(IGlobalHelperTest, HostFormCacheForgetsADestroyedForm) {
    auto gic = std::make_shared<InertServices>();
    IGlobalHelper helper;
    helper.setGIC(gic);
    {
        QWidget form;
        gic->SetHostForm(&form);
        EXPECT_EQ(IGlobalHelper::HostForm(), &form);
        gic->SetHostForm(nullptr);
    }
    EXPECT_EQ(IGlobalHelper::HostForm(), nullptr);
}

// A child that is its own IGlobal, with slots of its own.
class SelfGlobalChild : public Object, public HeldGlobal {};

// A child that offers its IGlobal through an IGH property, like the control.
class ProvidingChild : public Object, public IGlobalProvider {
public:
    // Returns the same SelfGlobalChild each time, so the GIC that HandOver gives lands in m_igh,
    // where the test reads it.
    std::shared_ptr<IGlobal> IGHInterface() override { return m_igh; }
    std::shared_ptr<SelfGlobalChild> m_igh = std::make_shared<SelfGlobalChild>();
};

// Neither an IGlobal nor a provider: HandOver must accept it without throwing and give the GIC to
// no one.
class PlainChild : public Object {};

TEST_F(IGlobalHelperTest, HandOverGivesTheGicToEitherKindOfChild) {
    auto gic = std::make_shared<InertServices>();
    IGlobalHelper helper;
    helper.setGIC(gic);
    SelfGlobalChild self;
    ProvidingChild providing;
    PlainChild plain;
    EXPECT_NO_THROW(IGlobalHelper::HandOver(self));
    EXPECT_NO_THROW(IGlobalHelper::HandOver(providing));
    EXPECT_NO_THROW(IGlobalHelper::HandOver(plain));
    EXPECT_EQ(self.GIC(), gic);
    EXPECT_EQ(providing.m_igh->GIC(), gic);
}

// The cache still holds the form after the services forget it; HandOver then writes the cached
// form back into services that have none.
TEST_F(IGlobalHelperTest, HandOverFillsAnEmptyServicesHostFormFromTheCache) {
    QWidget form;
    auto gic = std::make_shared<InertServices>();
    IGlobalHelper helper;
    helper.setGIC(gic);
    gic->SetHostForm(&form);
    ASSERT_EQ(IGlobalHelper::HostForm(), &form);
    gic->SetHostForm(nullptr);
    PlainChild child;
    IGlobalHelper::HandOver(child);
    EXPECT_EQ(gic->HostForm(), &form);
}

// With no GIC and no factory, HandOver throws an Error numbered 91. Once a factory is set, its
// result is stored in the shared GIC slot, as the helper made earlier shows, and is also given to
// the child.
TEST_F(IGlobalHelperTest, HandOverWithoutServicesUsesTheFactoryOrFailsWith91) {
    IGlobalHelper helper;
    SelfGlobalChild child;
    try {
        IGlobalHelper::HandOver(child);
        FAIL() << "no services and no factory must fail";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), 91);
    }
    auto made = std::make_shared<InertServices>();
    IGlobalHelper::setServicesFactory([made] { return made; });
    IGlobalHelper::HandOver(child);
    EXPECT_EQ(helper.GIC(), made);
    EXPECT_EQ(child.GIC(), made);
}

}  // namespace
}  // namespace esd
