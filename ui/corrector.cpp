#include "ui/corrector.h"

namespace glimmer {

int CorrectorLastRow(int charHeight) { return kPictureHeight / charHeight - 1; }
void ClampCorrectorCell(Editor&) {}
void DrawCorrector(Editor&) {}
void DrawCorrectorFrame(Editor&) {}
void ChooseCorrectorCell(Editor&, int, int) {}
void ExchangeCorrectorCell(Editor&) {}
void ShowHideCorrector(Editor& e) { e.windows.Panel_Corrector = !e.windows.Panel_Corrector; }

}  // namespace glimmer
