/*
 * Test double for GlobalServices that only stores and returns the host form pointer. Every other
 * override throws std::logic_error through unused(), so a test that calls into services it was not
 * meant to use fails at once instead of getting made-up data.
 */
#pragma once
// A services object with no data behind it, for tests that only pass the object around (slots,
// hand-over) and never call into it. Only HostForm is live.
#include <stdexcept>

#include <QWidget>

#include "host/GlobalServices.h"

namespace esd::test {

class InertServices : public GlobalServices {
public:
    // Stores the pointer without owning it; a test that destroys the widget first sets nullptr, as
    // HostFormCacheForgetsADestroyedForm does.
    QWidget* HostForm() override { return m_form; }
    void SetHostForm(QWidget* form) override { m_form = form; }

    std::shared_ptr<data::Connection> Connection() override { unused(); }
    void RefreshConnection(const std::shared_ptr<data::Connection>&) override { unused(); }
    std::shared_ptr<data::Database> Database() override { unused(); }
    std::int32_t OfficeLocationID() override { unused(); }
    std::vector<std::string> PersonName(std::int32_t) override { unused(); }
    std::string LoginUser() override { unused(); }
    Variant OfficeSetting(const std::string&, const std::string&, std::int32_t, const Variant&,
                          std::int32_t, std::int32_t) override {
        unused();
    }
    DateTime CurrentDateTime(std::int32_t) override { unused(); }
    std::string ApplicationFolder() override { unused(); }
    std::shared_ptr<data::Recordset> PersonTable() override { unused(); }
    void SetPersonTable(std::shared_ptr<data::Recordset>) override { unused(); }
    std::shared_ptr<data::Database> PersonDatabase() override { unused(); }
    std::string PersonFullName(const std::shared_ptr<data::Recordset>&, std::int32_t,
                               std::int32_t) override {
        unused();
    }
    std::int32_t AllReasonsRight(const std::string&) override { unused(); }
    ScheduleLookup EmployeeSchedule(std::int32_t, DateTime) override { unused(); }
    std::string ListItem(const std::string&, const std::string&, std::int32_t,
                         std::int32_t) override {
        unused();
    }
    bool PrinterMatchByNameOnly() override { unused(); }
    bool SuiteEditionSwitch() override { unused(); }

private:
    // Being noreturn lets the value-returning overrides compile without a return statement, since
    // each one throws before it could return.
    [[noreturn]] static void unused() {
        throw std::logic_error("InertServices: not meant to be called in this test");
    }
    QWidget* m_form = nullptr;
};

}  // namespace esd::test
