// The unique and object lists (ownership of refused, removed and cleared
// objects) and the registry savers over a temporary settings store.
#include "CvbkTCClasses.h"
#include "CvbkTCEdit.h"
#include "TestSupport.h"
#include "UvbkPlatformRegistry.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>

namespace {

// Counts its live instances: the constructor adds one, the virtual destructor takes one away. A
// test can so tell from Alive whether a list destroyed an object or merely let go of it.
struct TCounted : TvbkTCListObject {
    // Shared by the whole test program, so a test that reads it sets it to zero first.
    static inline int Alive = 0;
    TCounted() { ++Alive; }
    ~TCounted() override { --Alive; }
};
// Inherits the counting, so objects refused by TRefusingList show up in Alive as well.
struct TDerived : TCounted {};

// Refuses objects of the derived class.
class TRefusingList : public TvbkTCObjectList {
public:
    using TvbkTCObjectList::TvbkTCObjectList;
    // A dynamic_cast of null gives null, so this filter accepts a null item; the -1 expected for
    // null below has to come from the list itself.
    bool AcceptItem(TvbkTCListObject* Item) override { return dynamic_cast<TDerived*>(Item) == nullptr; }
};

TEST(TCUniqueList, RefusesNullAndDuplicates)
{
    TvbkTCUniqueList list;
    int a = 0, b = 0;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&a), -1);
    EXPECT_EQ(list.Add(nullptr), -1);
    // Insert gives no result to check; that both calls were refused shows in the count staying at
    // 1.
    list.Insert(0, &a);
    list.Insert(0, nullptr);
    EXPECT_EQ(list.Count(), 1);
    list.Insert(0, &b);
    EXPECT_EQ(list.IndexOf(&b), 0);
    EXPECT_EQ(list.IndexOf(&a), 1);
    // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(list.Get(2), EListError);
}

TEST(TCObjectList, OwnershipOfRefusedRemovedAndClearedObjects)
{
    TCounted::Alive = 0;
    {
        TRefusingList list(true);
        auto* kept = new TCounted;
        EXPECT_EQ(list.Add(kept), 0);
        // Refused by AcceptItem: destroyed by the owning list.
        EXPECT_EQ(list.Add(new TDerived), -1);
        EXPECT_EQ(TCounted::Alive, 1);
        // Alive rises to 2 with the new object and must be back at 1 once Insert has refused it.
        list.Insert(0, new TDerived);
        EXPECT_EQ(TCounted::Alive, 1);
        // Accepted but already listed, or null: -1, left alive.
        EXPECT_EQ(list.Add(kept), -1);
        EXPECT_EQ(list.Add(static_cast<TvbkTCListObject*>(nullptr)), -1);
        EXPECT_EQ(TCounted::Alive, 1);
        EXPECT_EQ(list.Count(), 1);

        // Remove and Delete hand the object back alive; the caller owns it.
        TCounted outside;
        // An object on the stack that was never listed: the list must neither find nor destroy it.
        EXPECT_EQ(list.Remove(&outside), -1);
        EXPECT_EQ(list.Remove(kept, true), 0);
        EXPECT_EQ(list.Count(), 0);
        // The two are kept, which Remove took off the list undestroyed, and outside.
        EXPECT_EQ(TCounted::Alive, 2);
        delete kept;
        auto* second = new TCounted;
        list.Add(second);
        // The unique_ptr takes over the object the list gave up and deletes it at the end of the
        // block, through the base class's virtual destructor.
        std::unique_ptr<TvbkTCListObject> handedBack(list.Delete(0, true));
        EXPECT_EQ(handedBack.get(), second);
        EXPECT_TRUE(list.OwnsObjects());
        // The list is empty again, so index 0 names no entry.
        EXPECT_THROW(static_cast<void>(list.Delete(0)), EListError);

        list.Add(new TCounted);
        list.Add(new TCounted);
        EXPECT_EQ(TCounted::Alive, 4);  // outside, handed back, two listed
        list.Clear();
        // Only the two listed objects went; outside and the one held by handedBack remain.
        EXPECT_EQ(TCounted::Alive, 2);
        // Left in the list on purpose, so that its destructor has an object to destroy.
        list.Add(new TCounted);
    }
    // The owning list's destruction took its last object along.
    EXPECT_EQ(TCounted::Alive, 0);

    // A list that does not own its objects never destroys them.
    TRefusingList borrowed(false);
    // Both objects here live on the stack, so a list that deleted either would corrupt memory, not
    // just miscount.
    TDerived refused;
    EXPECT_EQ(borrowed.Add(&refused), -1);
    TCounted listed;
    borrowed.Add(&listed);
    borrowed.Clear();
    EXPECT_EQ(TCounted::Alive, 2);
}

TEST(TCObjectList, FindInstanceOf)
{
    TvbkTCObjectList list(true);
    list.Add(new TCounted);
    list.Add(new TDerived);
    list.Add(new TCounted);
    // The list holds TCounted, TDerived, TCounted. With true only the exact class matches, so the
    // search for TCounted from index 1 skips the TDerived there and returns 2; with false derived
    // classes match too, and the same search returns 1.
    EXPECT_EQ(list.FindInstanceOf<TDerived>(true), 1);
    EXPECT_EQ(list.FindInstanceOf<TCounted>(true, 1), 2);
    EXPECT_EQ(list.FindInstanceOf<TCounted>(false, 1), 1);
    EXPECT_EQ(list.FindInstanceOf<TDerived>(false, 2), -1);
    // A start index equal to the count is allowed and simply finds nothing.
    EXPECT_EQ(list.FindInstanceOf<TCounted>(false, list.Count()), -1);
}

// A saver of one text value, and its owner's value.
class TTextSaver : public TvbkTCValueRegistrySaver {
public:
    TTextSaver() : TvbkTCValueRegistrySaver(nullptr) {}
    void SaveValues(TvbkRegistry& Reg) override { Reg.WriteString(RegValue(), Value); }
    void LoadValues(TvbkRegistry& Reg) override
    {
        // A missing value leaves Value as it was instead of emptying it.
        if (Reg.ValueExists(RegValue()))
            Value = Reg.ReadString(RegValue());
    }
    QString Value;
};

class TCRegistrySaver : public ::testing::Test {
protected:
    std::filesystem::path UserFile() const { return home.config() / "Zav" / "Registry.ini"; }

    testsupport::ScopedXdgHome home;
    testsupport::TempDir machine;
    // Built from machine's path, so it must stay declared after machine: members are constructed
    // in the order of declaration.
    testsupport::ScopedEnv configDirs{"XDG_CONFIG_DIRS", machine.path().string()};
};

TEST_F(TCRegistrySaver, KeyDefaultsAndNormalisation)
{
    TTextSaver saver;
    EXPECT_FALSE(saver.Enabled());
    EXPECT_EQ(saver.RegKey(), QStringLiteral("Software\\CompanyName\\ProgramName\\Default"));
    EXPECT_EQ(saver.RegValue(), QStringLiteral("Default"));
    EXPECT_FALSE(saver.RegKeyStored());
    EXPECT_FALSE(saver.RegValueStored());
    EXPECT_FALSE(saver.DeleteKeyBeforeSave);
    EXPECT_EQ(saver.RegLocation(), TvbkTCRegLocation::rlCurrentUser);
    // Both leading backslashes and the trailing one are dropped, leaving Software\X.
    saver.SetRegKey(QStringLiteral("\\\\Software\\X\\"));
    EXPECT_EQ(saver.RegKey(), QStringLiteral("Software\\X"));
    EXPECT_TRUE(saver.RegKeyStored());

    TTextSaver copy;
    saver.SetEnabled(true);
    saver.SetRegValue(QStringLiteral("Name"));
    saver.SetRegLocation(TvbkTCRegLocation::rlLocalMachine);
    // The source has this flag false. Its still being true after Assign shows that Assign leaves
    // it alone.
    copy.DeleteKeyBeforeSave = true;
    copy.Assign(&saver);
    EXPECT_EQ(copy.RegKey(), QStringLiteral("Software\\X"));
    EXPECT_EQ(copy.RegValue(), QStringLiteral("Name"));
    EXPECT_EQ(copy.RegLocation(), TvbkTCRegLocation::rlLocalMachine);
    EXPECT_TRUE(copy.Enabled());
    EXPECT_TRUE(copy.DeleteKeyBeforeSave);

    TvbkTCPersistent unrelated(nullptr);
    EXPECT_THROW(copy.Assign(&unrelated), EConvertAssignError);
}

TEST_F(TCRegistrySaver, SaveAndLoadOnlyWhenEnabled)
{
    TTextSaver saver;
    saver.SetRegKey(QStringLiteral("Software\\Zav\\Test"));
    saver.Value = QStringLiteral("Zürich");
    // Not enabled yet, so Save must not even create the file.
    saver.Save();
    EXPECT_FALSE(std::filesystem::exists(UserFile()));

    saver.SetEnabled(true);
    saver.Load();  // a missing key: nothing changes, nothing is created
    EXPECT_EQ(saver.Value, QStringLiteral("Zürich"));
    EXPECT_FALSE(std::filesystem::exists(UserFile()));

    saver.Save();
    ASSERT_TRUE(std::filesystem::exists(UserFile()));
    QSettings file(QString::fromStdString(UserFile().string()), QSettings::IniFormat);
    // The parts of the key become groups in the INI file; the last part, Default, is the value
    // name, which this saver never set.
    EXPECT_EQ(file.value(QStringLiteral("Software/Zav/Test/Default")).toString(), QStringLiteral("Zürich"));

    // Starts with an empty Value, so the text can only come from the store.
    TTextSaver reader;
    reader.SetEnabled(true);
    reader.SetRegKey(QStringLiteral("Software\\Zav\\Test"));
    reader.Load();
    EXPECT_EQ(reader.Value, QStringLiteral("Zürich"));

    // DeleteKeyBeforeSave drops the other values of the key.
    TTextSaver other;
    other.SetEnabled(true);
    other.SetRegKey(QStringLiteral("Software\\Zav\\Test"));
    other.SetRegValue(QStringLiteral("Other"));
    other.Value = QStringLiteral("2");
    other.DeleteKeyBeforeSave = true;
    other.Save();
    QSettings after(QString::fromStdString(UserFile().string()), QSettings::IniFormat);
    EXPECT_FALSE(after.contains(QStringLiteral("Software/Zav/Test/Default")));
    EXPECT_EQ(after.value(QStringLiteral("Software/Zav/Test/Other")).toString(), QStringLiteral("2"));
}

TEST_F(TCRegistrySaver, UnwritableRootFailsSilently)
{
    // The machine's root lies below a plain file: it can never be written.
    testsupport::WriteText(machine / "file", "x");
    // Replaces the fixture's setting until this test ends.
    testsupport::ScopedEnv blocked("XDG_CONFIG_DIRS", (machine / "file").string());
    TTextSaver saver;
    saver.SetEnabled(true);
    saver.SetRegLocation(TvbkTCRegLocation::rlLocalMachine);
    saver.Value = QStringLiteral("v");
    EXPECT_NO_THROW(saver.Save());
    // Differs from the "v" just saved, so a Load that found anything would show.
    saver.Value = QStringLiteral("unchanged");
    saver.Load();
    EXPECT_EQ(saver.Value, QStringLiteral("unchanged"));
}

TEST_F(TCRegistrySaver, EditTextAndPasswordText)
{
    const QString key = QStringLiteral("Software\\Zav\\Edit");
    {
        TvbkTCEdit edit;
        edit.TextRegistrySaver()->SetEnabled(true);
        edit.TextRegistrySaver()->SetRegKey(key);
        edit.setText(QStringLiteral("plain text"));
    }  // saved as the edit goes
    TvbkTCEdit reader;
    reader.TextRegistrySaver()->SetEnabled(true);
    reader.TextRegistrySaver()->SetRegKey(key);
    // Loaded reads the stored text, so the saver must be enabled and given its key before this
    // call.
    reader.Loaded();
    EXPECT_EQ(reader.text(), QStringLiteral("plain text"));

    // A text behind a password character never reaches the store.
    std::filesystem::remove(UserFile());
    {
        TvbkTCEdit secret;
        secret.SetPasswordChar(QLatin1Char('*'));
        secret.TextRegistrySaver()->SetEnabled(true);
        secret.TextRegistrySaver()->SetRegKey(key);
        secret.setText(QStringLiteral("hunter2"));
    }
    // The file was removed above, so both outcomes pass: no file at all, or one without the text.
    // The earlier reader is still alive here and saves nothing before this check.
    const std::string stored = std::filesystem::exists(UserFile()) ? testsupport::ReadText(UserFile()) : "";
    EXPECT_EQ(stored.find("hunter2"), std::string::npos);
}

}  // namespace
