// CHostedPage: the base of the wizard pages. A page is made with the program's shared state and
// the host that shows it, and reaches the rest of the program only through these two.
#pragma once

#include "pages/host/AppState.h"
#include "pages/host/PageHost.h"
#include "widgets/MyDialog.h"

class CHostedPage : public CMyDialog {
public:
    CHostedPage(int templateId, CAppState& state, CPageHost& host, QWidget* parent)
        : CMyDialog(templateId, parent), m_state(state), m_host(host)
    {}

protected:
    CAppState& State() const { return m_state; }
    CSimulateData& SimData() const { return m_state.SimData(); }
    CPageHost& Host() const { return m_host; }

private:
    CAppState& m_state;
    CPageHost& m_host;
};
