// CAppState: what the whole program shares with its pages. The application object owns the one
// instance; each page receives it when it is made.
#pragma once

#include <QString>

#include "model/SimulateData.h"
#include "webdb/WebAnswers.h"

class CAppState {
public:
    // The case of the running program.
    CSimulateData& SimData() { return m_simData; }
    const CSimulateData& SimData() const { return m_simData; }

    // The executable's folder, with a trailing '/': downloaded files and the viewer live there.
    const QString& ModuleDir() const { return m_moduleDir; }
    void SetModuleDir(const QString& folder) { m_moduleDir = folder; }

    // The web database's address, ending in '/'.
    const QString& BaseUrl() const { return m_baseUrl; }
    void SetBaseUrl(const QString& url) { m_baseUrl = url; }

    // GarmentProductIds, GarmentNumbers and GarmentImageCount of the garment pictures found for
    // the current human model.
    webdb::GarmentImageTable& GarmentImages() { return m_garmentImages; }
    const webdb::GarmentImageTable& GarmentImages() const { return m_garmentImages; }

private:
    CSimulateData m_simData;
    QString m_moduleDir;
    QString m_baseUrl;
    webdb::GarmentImageTable m_garmentImages;
};
