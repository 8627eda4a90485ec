#pragma once
// A bar that fills from Min to Max as Position moves (32-bit values), in blocks or smoothly.
#include "toolkit/WinControl.h"

namespace toolkit {

class TProgressBar : public TWinControl {
public:
    TProgressBar();

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    void SetMin(int value) { SetRange(value, FMax); }
    void SetMax(int value) { SetRange(FMin, value); }
    void SetRange(int min, int max);
    // Kept within Min and Max.
    void SetPosition(int value);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool value);
    int Step() const { return FStep; }
    void SetStep(int value) { FStep = value; }
    void StepIt() { SetPosition(FPosition + FStep); }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    void SendState();

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FStep = 10;
    bool FSmooth = false;
};

} // namespace toolkit
