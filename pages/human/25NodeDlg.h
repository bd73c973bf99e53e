// C25NodeDlg: one parameter of the body model, one cell a node: four rows (core, muscle, fat,
// skin) by six segments, or one row of six, and the blood node in "Blood: ".
#pragma once

#include <QDialog>

class CComboListCtrl;
class QLineEdit;

class C25NodeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 147;
    explicit C25NodeDlg(QWidget* parent = nullptr);

    // Set before the dialog is shown: 1 to 15.
    int NodeTableKind = 1;
    double BloodValue = 0;

    CComboListCtrl* NodeTable() const { return m_table; }
    QLineEdit* BloodBox() const { return m_blood; }

    // "OK": the blood value must be a number from 0 to 100.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillTable();

    CComboListCtrl* m_table = nullptr;
    QLineEdit* m_blood = nullptr;
    bool m_filled = false;
};
