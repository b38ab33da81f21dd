#pragma once
// The control for Qt Designer: puts EmpSch_Detail in the widget box (group EmpScheduleDetails)
// and makes it for a form, so that its designer properties (RowStyleBaseOnCol,
// CellStyleBaseOnCol, RightToDeleteRow, RightToAddRow, RequestedValueField,
// RequestedValueField2) are set in the property editor and stored in the .ui file. QUiLoader
// builds such forms through the same plugin.
//
// A control on a form has no services until the host hands them over (IGH), as in code.
#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace esd::designer {

class EmpSch_DetailPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit EmpSch_DetailPlugin(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    QString domXml() const override;
};

}  // namespace esd::designer
