// CFiber: "Fiber design". Shows the built-in data of the five default fibres: six properties, the
// moisture regain table and its chart. It reads the same table the core uses and changes nothing;
// "OK" and "Cancel" both just close it.
#pragma once

#include <QDialog>
#include <array>

class CComboListCtrl;
class CRegainChart;
class QComboBox;
class QLineEdit;

class CFiber : public QDialog {
    Q_OBJECT
public:
    static constexpr int PropertyCount = 6;

    explicit CFiber(QWidget* parent = nullptr);

    // Shows the fibre of an "Existing fibers: " entry (its leading blank aside); an entry that
    // names none of the five changes nothing.
    void ChooseFiber(const QString& entry);
    // Position of the shown fibre among the default fibres; -1 before one is chosen.
    int ChosenFiber() const { return m_chosen; }

    CComboListCtrl* RegainTable() const { return m_regainTable; }
    CRegainChart* Chart() const { return m_chart; }

private:
    int m_chosen = -1;
    QComboBox* m_fibers = nullptr;
    std::array<QLineEdit*, PropertyCount> m_properties{};
    CComboListCtrl* m_regainTable = nullptr;
    CRegainChart* m_chart = nullptr;
};
