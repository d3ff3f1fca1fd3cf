#include "App/InformationCommands.h"

#include "GUI/Kit/TextWindow.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Sc/Model/File/ModelInformation.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/View.h"

#include <QApplication>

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
    // A table of materials and files, often wider and longer than a message box.
    ShowTextWindow(Tr("Texture report"), text.View(), TextLayout::Table, QApplication::activeWindow());
}

} // namespace ZanLib
