/*
 * Checks TrayIcon through a subclass that logs every add, modify and delete request with the tip
 * it would show, and that can press, release or double-click the icon on demand. The tests cover
 * when changes reach the notification area, the 64-character cut of the shown tip, the order of
 * the mouse callbacks and that a callback cannot raise another.
 */
#include "platform/trayicon.h"

#include <QTest>
#include <QWidget>

namespace {

// Records what the notification area is asked to do and lets the test click the icon.
class RecordingTray : public TrayIcon
{
public:
    QStringList calls;
    bool isAvailable() const override { return true; }
    // Pressed comes before released, as in a real click, which gives the down-then-up order the
    // event test expects.
    void click(int button)
    {
        pressed(button);
        released(button);
    }
    void doubleClick() { doubleClicked(); }

protected:
    void addIcon() override { calls << "add " + shownTip(); }
    void modifyIcon() override { calls << "modify " + shownTip(); }
    void deleteIcon() override { calls << "delete"; }
};

} // namespace

class TestTrayIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // While the icon is hidden, setters only store their values. Once it is shown, a tooltip
    // change becomes modify and hiding becomes delete, and a tooltip set while hidden shows up
    // only in tooltip().
    void keepsItsValuesAndAsksTheTrayOnlyWhenShown()
    {
        QWidget owner;
        RecordingTray tray;
        tray.setOwner(&owner);
        tray.setTooltip("Just hidin' out here.");
        tray.setIcon(QIcon());
        QVERIFY(tray.calls.isEmpty());   // hidden: only stored
        QCOMPARE(tray.owner(), &owner);
        QVERIFY(!tray.isVisible());

        tray.setVisible(true);
        QVERIFY(tray.isVisible());
        tray.setTooltip("Back soon.");
        tray.setVisible(false);
        tray.setTooltip("Later.");
        tray.setVisible(false);   // twice in a row: the tray is asked again and shows nothing new
        QCOMPARE(tray.calls, QStringList({"add Just hidin' out here.", "modify Back soon.", "delete", "delete"}));
        QCOMPARE(tray.tooltip(), QString("Later."));
    }

    void cutsTheShownTipAt64Characters()
    {
        RecordingTray tray;
        const QString text = QString(70, 'x');
        tray.setTooltip(text);
        tray.setVisible(true);
        // All 70 characters are stored but only 64 are shown, so the cut applies just to the tip
        // handed to the tray.
        QCOMPARE(tray.calls, QStringList({"add " + QString(64, 'x')}));
        QCOMPARE(tray.tooltip(), text);
    }

    void raisesTheMouseEventsOfAClick()
    {
        RecordingTray tray;
        QStringList events;
        tray.onMouseDown = [&](int button) { events << QString("down %1").arg(button); };
        tray.onMouseUp = [&](int button) { events << QString("up %1").arg(button); };
        tray.onDblClick = [&] { events << "double"; };
        tray.click(1);
        tray.click(2);
        tray.doubleClick();
        QCOMPARE(events, QStringList({"down 1", "up 1", "down 2", "up 2", "double"}));
    }

    void raisesNoEventInsideAnother()
    {
        RecordingTray tray;
        int ups = 0;
        // Showing the owner lets further reports through while the handler runs.
        tray.onMouseUp = [&](int) {
            ++ups;
            tray.click(1);
        };
        tray.click(1);
        // The click nested inside the handler raises nothing, yet the next outer click raises
        // again, so the block ends when the handler returns.
        QCOMPARE(ups, 1);
        tray.click(1);
        QCOMPARE(ups, 2);
    }
};

QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
