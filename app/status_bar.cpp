#include "app/status_bar.h"

#include <QLabel>

#include "editor/editor.h"
#include "ui/panel.h"

namespace glimmer {

void StatusBar::build(QWidget* parent, Editor& /*e*/) {
    Panel_StatusBar_1 = new ui::Panel(parent, "Panel_StatusBar_1");
    Panel_StatusBar_1->setBevelOuter(ui::Bevel::Raised);

    auto* caption = new QLabel(QStringLiteral("Current Char Palette:"), Panel_StatusBar_1);
    caption->setObjectName("Label_CurrentCharPalette");
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setGeometry(8, 3, 140, 16);
    const int swatchX[4] = {153, 188, 223, 258};
    for (std::size_t k = 0; k < 4; ++k) {
        auto* swatch = new ui::Panel(Panel_StatusBar_1, QStringLiteral("Status_Color%1").arg(k));
        swatch->setGeometry(swatchX[k], 3, 32, 16);
        swatch->setSingleBorder(true);
        Status_Color[k] = swatch;
    }
    const char* labelNames[4] = {"Status_Ax", "Status_Ay", "Status_Bx", "Status_By"};
    const int labelX[4] = {664, 728, 792, 856};
    for (std::size_t k = 0; k < 4; ++k) {
        auto* label = new QLabel(Panel_StatusBar_1);
        label->setObjectName(labelNames[k]);
        label->move(labelX[k], 4);
        label->setVisible(false);  // kept up to date, never shown
        labels[k] = label;
    }
    Status_MixNotice = new QLabel(Panel_StatusBar_1);
    Status_MixNotice->setObjectName("Status_MixNotice");
    Status_MixNotice->setGeometry(300, 3, 620, 16);
}

void StatusBar::sync(const Editor& e) const {
    for (std::size_t k = 0; k < 4; ++k) Status_Color[k]->setColour(QColor::fromRgb(e.status.Status_Color[k]));
    const std::string* texts[4] = {&e.status.Status_Ax, &e.status.Status_Ay, &e.status.Status_Bx,
                                   &e.status.Status_By};
    for (std::size_t k = 0; k < 4; ++k) {
        const QString text = QString::fromStdString(*texts[k]);
        if (labels[k]->text() != text) labels[k]->setText(text);
    }
    const QString notice = QString::fromStdString(e.status.mixNotice);
    if (Status_MixNotice->text() != notice) Status_MixNotice->setText(notice);
}

}  // namespace glimmer
