#include "client/app/AppPaths.h"
#include "client/devices/DialogAddressBookManager.h"
#include "client/devices/DialogDeviceEdit.h"
#include "client/devices/DialogDeviceManager.h"
#include "client/devices/DialogGroupEdit.h"
#include "client/logs/DialogMessageBox.h"
#include "client/logs/upgrade/DialogUpgrade.h"
#include "client/search/DialogLogView.h"
#include "client/search/DialogScheduleBackup.h"
#include "client/search/DialogSelectBackupTime.h"
#include "client/search/WidgetTabSearch.h"
#include "client/settings/dialogs/DialogLogin.h"
#include "client/settings/dialogs/DialogSystemSetup.h"
#include "client/settings/dialogs/DialogUserEdit.h"
#include "client/tabs/DialogTabAdd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Each window opens at its default size with every caption whole, in each interface language: no button or
// label cut, none pushed out of the window.
namespace {

struct Window
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

template <class T> std::function<std::unique_ptr<QWidget>()> Make()
{
    return [] { return std::unique_ptr<QWidget>(new T(nullptr)); };
}

const Window kWindows[] = {
    {"DialogLogin", Make<DialogLogin>()},
    {"DialogSystemSetup", [] { return std::unique_ptr<QWidget>(new DialogSystemSetup(nullptr, app::ProgramFolder())); }},
    {"DialogUserEdit", Make<DialogUserEdit>()},
    {"DialogDeviceManager", Make<DialogDeviceManager>()},
    {"DialogDeviceEdit", Make<DialogDeviceEdit>()},
    {"DialogGroupEdit", Make<DialogGroupEdit>()},
    {"DialogAddressBookManager", Make<DialogAddressBookManager>()},
    {"DialogTabAdd", Make<DialogTabAdd>()},
    {"DialogMessageBox", [] {
         auto box = std::make_unique<DialogMessageBox>(nullptr);
         box->SetMessage(DialogMessageBox::tr("Message"));
         return std::unique_ptr<QWidget>(std::move(box));
     }},
    {"WidgetTabSearch", Make<WidgetTabSearch>()},
    {"DialogSelectBackupTime", Make<DialogSelectBackupTime>()},
    {"DialogScheduleBackup", Make<DialogScheduleBackup>()},
    {"DialogLogView", Make<DialogLogView>()},
    {"DialogUpgrade", Make<DialogUpgrade>()},
};

// What of a caption does not show: empty when it all does.
std::string Cut(QWidget *top, QWidget *w)
{
    if (!w->isVisibleTo(top) || w->width() <= 1)
        return {};
    QString text;
    int room = w->contentsRect().width();
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        text = button->text();
        if (text.isEmpty())
            return {};
        if (auto *push = qobject_cast<QPushButton *>(w)) {
            // The room the style leaves inside the frame and padding, less the icon.
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = text;
            option.icon = push->icon();
            option.iconSize = push->iconSize();
            room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
            if (!push->icon().isNull())
                room -= push->iconSize().width() + 4;
        } else if (w->width() < w->sizeHint().width()) {   // box or radio: the mark needs room too
            return "needs " + std::to_string(w->sizeHint().width()) + " has " + std::to_string(w->width());
        }
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText || label->text().contains(QLatin1Char('<')))
            return {};
        text = label->text();
        room -= 2 * std::max(label->margin(), 0) + std::max(label->indent(), 0);
    } else {
        return {};
    }
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
    if (widest > room)
        return "needs " + std::to_string(widest) + " has " + std::to_string(room);
    const QPoint right = w->mapTo(top, QPoint(w->width(), w->height()));
    if (right.x() > top->width() + 1 || right.y() > top->height() + 1)
        return "outside the window";
    return {};
}

}  // namespace

TEST(WindowTexts, EveryCaptionShowsWholeAtTheDefaultSizeInEveryLanguage)
{
    qApp->setStyleSheet(app::StyleSheetText(qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/client/")));
    const QString catalogues = qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/client/lang/rc/lang/");
    const QString grabs = qEnvironmentVariable("TESSAR_GRAB_DIR");   // set it to look at the windows
    for (const char *language : {"English", "Japanese", "Korean"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(catalogues + QLatin1String(language) + QStringLiteral(".qm")));
        QCoreApplication::installTranslator(&translator);
        for (const Window &window : kWindows) {
            std::unique_ptr<QWidget> w = window.make();
            w->show();
            QCoreApplication::processEvents();
            if (!grabs.isEmpty())
                w->grab().save(QStringLiteral("%1/%2-%3.png").arg(grabs, QLatin1String(window.name), QLatin1String(language)));
            for (QWidget *child : w->findChildren<QWidget *>()) {
                const std::string cut = Cut(w.get(), child);
                QString caption;
                if (auto *b = qobject_cast<QAbstractButton *>(child))
                    caption = b->text();
                else if (auto *l = qobject_cast<QLabel *>(child))
                    caption = l->text();
                EXPECT_EQ(cut, "") << language << ", " << window.name << ", " << child->objectName().toStdString()
                                   << ": \"" << caption.toStdString() << "\"";
            }
            w->close();
        }
        QCoreApplication::removeTranslator(&translator);
    }
    qApp->setStyleSheet(QString());
}
