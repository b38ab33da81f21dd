// The control in Qt Designer: the plugin as Designer's widget box sees it, and forms using the
// control built by QUiLoader, which finds the plugin through QT_PLUGIN_PATH like Designer does.
#include <QBuffer>
#include <QFile>
#include <QPluginLoader>
#include <QUiLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "control/EmpSch_Detail.h"

namespace esd::test {
namespace {

const QString ControlClass = QStringLiteral("esd::EmpSch_Detail");

std::unique_ptr<QWidget> loadForm(QIODevice& ui) {
    QUiLoader loader;
    std::unique_ptr<QWidget> form(loader.load(&ui));
    EXPECT_NE(form, nullptr) << loader.errorString().toStdString();
    return form;
}

TEST(DesignerPlugin, OffersTheControlToTheWidgetBox) {
    QPluginLoader plugin(QStringLiteral(ESD_DESIGNER_PLUGIN_FILE));
    auto* widget = qobject_cast<QDesignerCustomWidgetInterface*>(plugin.instance());
    ASSERT_NE(widget, nullptr) << plugin.errorString().toStdString();
    EXPECT_EQ(widget->name(), ControlClass);
    EXPECT_FALSE(widget->icon().isNull());
    EXPECT_FALSE(widget->toolTip().isEmpty());
    EXPECT_FALSE(widget->isContainer());

    EXPECT_TRUE(QUiLoader().availableWidgets().contains(ControlClass));

    // What Designer drops on a form is the plugin's own XML: it must build the control.
    QByteArray dropped = widget->domXml().toUtf8();
    QBuffer buffer(&dropped);
    const std::unique_ptr<QWidget> form = loadForm(buffer);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(qobject_cast<EmpSch_Detail*>(form.get()), nullptr)
        << form->metaObject()->className();
}

// Every property a designer sets arrives in the control through its setter.
TEST(DesignerPlugin, FormSetsTheDesignerProperties) {
    QFile ui(QStringLiteral(ESD_DESIGNER_FORM));
    ASSERT_TRUE(ui.open(QIODevice::ReadOnly));
    const std::unique_ptr<QWidget> form = loadForm(ui);
    ASSERT_NE(form, nullptr);
    auto* control = form->findChild<EmpSch_Detail*>(QStringLiteral("timecard"));
    ASSERT_NE(control, nullptr);

    struct Case {
        const char* property;
        std::function<QVariant(const EmpSch_Detail&)> read;
        QVariant expected;
    };
    const Case cases[] = {
        {"RowStyleBaseOnCol", [](const auto& c) { return QVariant(c.RowStyleBaseOnCol()); }, 4},
        {"CellStyleBaseOnCol", [](const auto& c) { return QVariant(c.CellStyleBaseOnCol()); }, 2},
        {"RightToDeleteRow", [](const auto& c) { return QVariant(c.RightToDeleteRow()); }, true},
        {"RightToAddRow", [](const auto& c) { return QVariant(c.RightToAddRow()); }, true},
        {"RequestedValueField", [](const auto& c) { return QVariant(c.RequestedValueField()); },
         QStringLiteral("TimID")},
        {"RequestedValueField2", [](const auto& c) { return QVariant(c.RequestedValueField2()); },
         QStringLiteral("PID")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(c.read(*control), c.expected);
        EXPECT_EQ(control->property(c.property), c.expected);
    }
}

}  // namespace
}  // namespace esd::test
