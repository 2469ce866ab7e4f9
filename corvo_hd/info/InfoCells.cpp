/*
 * Makes the label and value cells by taking a styled button from CellStyle and overriding its
 * corners, alignment and enabled state, so callers that want an outer corner must call SetCorners
 * afterwards.
 */
#include "corvo_hd/info/InfoCells.h"

#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"

namespace corvo {

CImageButton *InfoCells::Label(QWidget *parent, int id, const QString &text, const QRect &geometry, bool leftAligned)
{
    CImageButton *b = CellStyle::Make(parent, id, text, geometry, CellStyle::Header);
    b->SetCorners(0, 0, 0, 0, 0);
    b->textAlign = leftAligned ? 0 : 6;
    b->setEnabled(false);
    return b;
}

CImageButton *InfoCells::Value(QWidget *parent, int id, const QRect &geometry, quint32 face, bool leftAligned,
                               bool clickable)
{
    CImageButton *b = CellStyle::Make(parent, id, QStringLiteral("-"), geometry, CellStyle::Value);
    b->SetFlatColors(0x9c5931, face, 0xf7691f, 0x321c04);
    b->SetCorners(0, 0, 0, 0, 0);
    b->showText = 1;
    b->textAlign = leftAligned ? 0 : 6;
    // A disabled button emits no clicked signal, so a caller that connects one must pass clickable
    // as true.
    b->setEnabled(clickable);
    return b;
}

} // namespace corvo
