// CHumanBoundaryDlg: the human body at one segment in one stage: the metabolic rate and the
// convective and linear radiant heat transfer coefficients of the uncovered and covered body.
#pragma once

#include "pages/boundary/BoundaryFieldPanel.h"

class CHumanBoundaryDlg : public CBoundaryFieldPanel {
    Q_OBJECT
public:
    static constexpr int TemplateId = 176;
    enum Fields {
        MetabolicRate = 0,
        ConvectiveUncovered,
        ConvectiveCovered,
        RadiantUncovered,
        RadiantCovered
    };

    // Starts with the defaults.
    CHumanBoundaryDlg(const CSimulateData& data, QWidget* page);

    // The first stage's metabolic rate (kept when there is none) and the usual coefficients.
    void Default() override;

    void LoadFrom(const SegmentBoundaryType& record) override;
    // The record holds the metabolic rate as a whole number: the value is cut toward zero.
    void StoreInto(SegmentBoundaryType& record) const override;
};
