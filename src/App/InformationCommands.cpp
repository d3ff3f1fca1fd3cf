#include "App/InformationCommands.h"

#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Sc/Model/File/ModelInformation.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/View.h"

namespace ZanLib {

void ShowModelInformationCommand() {
    if (!View::IsReady())
        return;
    const String text = GetModelInformation(*theView->map, theView->CountDrawnFigures());
    TitledMessageBox(text.View(), Tr("Model information"), BoxStyle::Ok | BoxStyle::IconInformation);
}

void ShowTextureReportCommand() {
    if (!View::IsReady())
        return;
    const String text = theView->map->GetTextureReport();
    TitledMessageBox(text.View(), Tr("Texture report"), BoxStyle::Ok | BoxStyle::IconInformation);
}

} // namespace ZanLib
