#include <gtest/gtest.h>

#include <QObject>

#include "ui/Windows.h"
#include "ui/values/ConversionError.h"
#include "ui/values/RegistryError.h"

namespace {

// A window's public properties as a caller sets them; the caption notes what the other
// properties held when it was set (setting it loads the window).
class ArgumentsWindow : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Search MEMBER search)
    Q_PROPERTY(int ReportType MEMBER reportType)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Result READ result)

  public:
    QString search;
    int reportType = 0;
    QString seenAtCaption;
    QString caption() const { return caption_; }
    void setCaption(const QString& c) {
        caption_ = c;
        seenAtCaption = search + QLatin1Char('/') + QString::number(reportType);
    }
    QString result() const { return QStringLiteral("kept"); }

  private:
    QString caption_;
};

TEST(WindowArguments, SetByNameWithTheCaptionLast) {
    ArgumentsWindow w;
    // "Caption" sorts before "ReportType" and "Search": it is still set after them.
    ui::setArguments(w, {{"Caption", "Batch Payment"}, {"Search", "DEL"}, {"ReportType", "7"}});
    EXPECT_EQ(w.search, "DEL");
    EXPECT_EQ(w.reportType, 7);
    EXPECT_EQ(w.caption(), "Batch Payment");
    EXPECT_EQ(w.seenAtCaption, "DEL/7");
}

TEST(WindowArguments, UnknownReadOnlyAndMismatchedArgumentsAreRefused) {
    ArgumentsWindow w;
    w.setObjectName("frmTest");
    try {
        ui::setArguments(w, {{"Serach", "DEL"}});
        FAIL() << "a misspelt argument must not pass";
    } catch (const ui::RegistryError& e) {
        EXPECT_EQ(e.name(), "frmTest.Serach");
    }
    EXPECT_THROW(ui::setArguments(w, {{"Result", "x"}}), ui::RegistryError);
    EXPECT_THROW(ui::setArguments(w, {{"ReportType", "seven"}}), ui::ConversionError);
    EXPECT_EQ(w.reportType, 0);
    // No dynamic property was left behind.
    EXPECT_TRUE(w.dynamicPropertyNames().isEmpty());
}

}  // namespace

#include "WindowArgumentsTest.moc"
