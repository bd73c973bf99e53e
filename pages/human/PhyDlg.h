// CPhyDlg: "Physiological data of human body". The fifteen node parameters of the body model,
// each with its table behind "Detail", and the thirteen coefficients of its controller. It shows
// the model's own values and stores nothing.
#pragma once

#include <QDialog>
#include <vector>

class QLineEdit;

class CPhyDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 140;
    explicit CPhyDlg(QWidget* parent = nullptr);

    // "Default": the coefficients' own values into their boxes again.
    void RestoreDefaults();
    // "Detail": the table of the parameter of kind 1 to 15, modally.
    void ShowDetail(int kind);

    const std::vector<QLineEdit*>& CoefficientBoxes() const { return m_coefficients; }

private:
    std::vector<QLineEdit*> m_coefficients;
};
