// The sound, video, embed, applet, script, object and PARAM markup built from
// kept settings, the parameter list edits and the class-id files.

#include "ClassIdSource.h"
#include "ElementMarkup.h"
#include "HostileValues.h"
#include "MediaMarkup.h"
#include "ParamList.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// These declarations let QTest::addColumn and QFETCH carry the settings structs as row data.
Q_DECLARE_METATYPE(VideoSettings)
Q_DECLARE_METATYPE(EmbedSettings)
Q_DECLARE_METATYPE(ObjectSettings)

class TstMediaMarkup : public QObject {
    Q_OBJECT
private slots:
    void bgsound_data();
    void bgsound();
    void soundTestTypes_data();
    void soundTestTypes();
    void video_data();
    void video();
    void takeFirstWord();
    void embed_data();
    void embed();
    void applet();
    void appletPath();
    void script_data();
    void script();
    void object_data();
    void object();
    void paramTag_data();
    void paramTag();
    void paramListEdits();
    void classIds();
    void classIdNote();
    void quotedValues_data();
    void quotedValues();
};

void TstMediaMarkup::bgsound_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("include");
    QTest::addColumn<bool>("infinite");
    QTest::addColumn<QString>("loop");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("tag");
    // The loop text is written as given, so "1\r\n" ends up inside the tag just before ">". When
    // infinite is set, LOOP=INFINITE is written and the loop text is ignored (the row with "3").
    // When includeLoop is false, LOOP is dropped even if infinite is set. Even an empty file name
    // still writes SRC="". With lower case on, the names and INFINITE are lowered but the value
    // "a.WAV" is not.
    QTest::newRow("first apply") << "" << false << false << "1\r\n" << false << "<BGSOUND SRC=\"\">";
    QTest::newRow("infinite") << "a.WAV" << true << true << "1\r\n" << false << "<BGSOUND SRC=\"a.WAV\" LOOP=INFINITE>";
    QTest::newRow("infinite lower") << "a.WAV" << true << true << "3" << true << "<bgsound src=\"a.WAV\" loop=infinite>";
    QTest::newRow("initial loop text keeps its line end") << "a.mid" << true << false << "1\r\n" << false
                                                          << "<BGSOUND SRC=\"a.mid\" LOOP=1\r\n>";
    QTest::newRow("loop not included") << "a.mid" << false << true << "4" << false << "<BGSOUND SRC=\"a.mid\">";
}

void TstMediaMarkup::bgsound()
{
    QFETCH(QString, file);
    QFETCH(bool, include);
    QFETCH(bool, infinite);
    QFETCH(QString, loop);
    QFETCH(bool, lower);
    QFETCH(QString, tag);
    SoundSettings s;
    s.file = file;
    s.includeLoop = include;
    s.infinite = infinite;
    s.loop = loop;
    QCOMPARE(BuildBgSoundTag(s, lower), tag);
}

void TstMediaMarkup::soundTestTypes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("testable");
    // Only .wav and .mid are accepted, in any case, and the folder part of the path does not
    // matter. "wav" has no dot, and ".wav" has nothing before the dot, so both are refused.
    QTest::newRow("upper WAV") << "/x/A.WAV" << true;
    QTest::newRow("mid") << "song.mid" << true;
    QTest::newRow("mp3") << "song.mp3" << false;
    QTest::newRow("no extension") << "wav" << false;
    QTest::newRow("bare dot name") << ".wav" << false;
}

void TstMediaMarkup::soundTestTypes()
{
    QFETCH(QString, file);
    QFETCH(bool, testable);
    QCOMPARE(IsTestableSoundFile(file), testable);
}

void TstMediaMarkup::video_data()
{
    QTest::addColumn<VideoSettings>("s");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("tag");
    // A loop count of "-1" is written as LOOPCOUNT=INFINITE. START lists FILEOPEN before
    // MOUSEOVER, joined by a comma. Each tag ends with \r\n.
    VideoSettings all;
    all.url = "clip.avi";
    all.showControls = all.pageOpened = all.mouseOver = true;
    all.loopCount = "-1";
    all.width = "320";
    all.height = "240";
    QTest::newRow("controls, start, infinite, size")
        << all << false
        << "<IMG DYNSRC=\"clip.avi\" CONTROLS START=\"FILEOPEN,MOUSEOVER\" LOOPCOUNT=INFINITE WIDTH=320 HEIGHT=240>\r\n";
    QTest::newRow("same, lower") << all << true
                                 << "<img dynsrc=\"clip.avi\" controls start=\"fileopen,mouseover\" loopcount=infinite "
                                    "width=320 height=240>\r\n";
    VideoSettings plain;
    plain.url = "C.avi";
    plain.border = "0";
    // A border of "0" is still written, but an empty border is left out. The unset loop count and
    // loop delay write nothing.
    QTest::newRow("defaults skip loops, border 0 kept") << plain << false << "<IMG DYNSRC=\"C.avi\" BORDER=0>\r\n";
    VideoSettings some = plain;
    some.border.clear();
    some.pageOpened = true;
    some.loopCount = "3";
    some.loopDelay = "250";
    some.altText = "a clip";
    // Alignment 8 gives ALIGN=ABSBOTTOM. Values are quoted (DYNSRC, START, ALT), but counts are
    // not.
    some.alignment = 8;
    QTest::newRow("page opened, counts, alt, absbottom")
        << some << false
        << "<IMG DYNSRC=\"C.avi\" START=\"FILEOPEN\" LOOPCOUNT=3 LOOPDELAY=250 ALT=\"a clip\" ALIGN=ABSBOTTOM>\r\n";
    VideoSettings over = plain;
    over.border.clear();
    over.mouseOver = true;
    over.alignment = 0;
    QTest::newRow("mouse over, bottom writes no align") << over << false << "<IMG DYNSRC=\"C.avi\" START=\"MOUSEOVER\">\r\n";
}

void TstMediaMarkup::video()
{
    QFETCH(VideoSettings, s);
    QFETCH(bool, lower);
    QFETCH(QString, tag);
    QCOMPARE(BuildVideoTag(s, lower), tag);
}

void TstMediaMarkup::takeFirstWord()
{
    // Each call removes the leading word from reply and returns it. After four calls the string is
    // used up, so the fifth call returns an empty string.
    QString reply = "0 0 320 240";
    QStringList words;
    for (int i = 0; i < 4; ++i)
        words << TakeFirstWord(reply);
    QCOMPARE(words, QStringList({"0", "0", "320", "240"}));
    QCOMPARE(TakeFirstWord(reply), QString());
    QCOMPARE(SizeText(0), QString());
    QCOMPARE(SizeText(640), QString("640"));
    // SizeText returns an empty string for 0 and the number otherwise, clamped: 1 << 20 = 1048576
    // becomes kLoopMax.
    QCOMPARE(SizeText(1 << 20), QString::number(kLoopMax));
}

void TstMediaMarkup::embed_data()
{
    QTest::addColumn<EmbedSettings>("s");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("tag");
    EmbedSettings src;
    src.srcUrl = "clip.mid";
    // The embed tag spans lines. Each attribute sits on its own line indented four spaces, and ">"
    // closes the tag on a line of its own.
    QTest::newRow("source only") << src << false << "<EMBED\r\n    SRC=\"clip.mid\"\r\n>\r\n";
    EmbedSettings ex = src;
    ex.width = "100";
    ex.parameters = "autostart=true";
    // The parameter text is copied as lines after the fixed attributes.
    QTest::newRow("example") << ex << false << "<EMBED\r\n    SRC=\"clip.mid\"\r\n    WIDTH=100\r\n    autostart=true\r\n>\r\n";
    EmbedSettings full;
    full.srcUrl = "Big.MID";
    full.name = "Tune";
    full.height = "20";
    full.palette = true;
    full.foreground = false;
    // Blank and whitespace-only parameter lines are dropped, and trailing spaces are trimmed. With
    // lower case on, "AutoStart=TRUE  " becomes "autostart=true".
    full.parameters = "\r\n   \r\nAutoStart=TRUE  \r\nHidden=Yes";
    // In this row, palette set with foreground false writes palette=background, and the source
    // "Big.MID" keeps its case.
    QTest::newRow("blank parameter lines skipped, lower case")
        << full << true
        << "<embed\r\n    src=\"Big.MID\"\r\n    name=\"Tune\"\r\n    height=20\r\n    palette=background\r\n"
           "    autostart=true\r\n    hidden=yes\r\n>\r\n";
}

void TstMediaMarkup::embed()
{
    QFETCH(EmbedSettings, s);
    QFETCH(bool, lower);
    QFETCH(QString, tag);
    QCOMPARE(BuildEmbedTag(s, lower), tag);
}

void TstMediaMarkup::applet()
{
    AppletSettings s;
    s.code = "Hello.class";
    s.codeBase = "c:/java/";
    s.width = "200";
    s.altText = "Hi";
    WrapMarkup none = BuildAppletTag(s, false);
    // CODEBASE is written before CODE. WIDTH is unquoted, while the text values are quoted. The
    // start markup ends with ">\r\n", and the closing tag is returned separately in end.
    QCOMPARE(none.start, QString("<APPLET\r\n    CODEBASE=\"c:/java/\"\r\n    CODE=\"Hello.class\"\r\n    WIDTH=200\r\n"
                                 "    ALT=\"Hi\"\r\n>\r\n"));
    QCOMPARE(none.end, QString("</APPLET>\r\n"));
    s.parameters = {"<PARAM NAME=a VALUE=\"1\">"};
    s.name = "App";
    WrapMarkup with = BuildAppletTag(s, true);
    QVERIFY(with.start.startsWith("<applet\r\n    name=\"App\"\r\n"));
    // NAME is the first attribute. The stored PARAM lines follow the opening tag exactly as given,
    // each ending with \r\n, so lower case does not touch them.
    QVERIFY(with.start.endsWith(">\r\n<PARAM NAME=a VALUE=\"1\">\r\n"));
    QCOMPARE(with.end, QString("</applet>\r\n"));
}

void TstMediaMarkup::appletPath()
{
    // The path is split at the last slash: code is the file name, and codeBase is the folder with
    // its trailing slash. With the first flag set, both parts are lower-cased; with it clear, both
    // keep their case.
    const AppletPath p = SplitAppletPath("/home/u/Java/Hello.class", true, true);
    QCOMPARE(p.code, QString("hello.class"));
    QCOMPARE(p.codeBase, QString("/home/u/java/"));
    const AppletPath keep = SplitAppletPath("/srv/Applets/Run.class", false, true);
    QCOMPARE(keep.code, QString("Run.class"));
    QCOMPARE(keep.codeBase, QString("/srv/Applets/"));
}

void TstMediaMarkup::script_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("comments");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // Option 0 gives VBSCRIPT, 1 gives JSCRIPT, 2 gives LIVESCRIPT, and 3 takes the language text.
    // A whitespace-only language gives a bare SCRIPT tag. The comment lines go right after the
    // opening tag and right before the closing tag, and they keep their case when lower case is
    // on.
    QTest::newRow("vbscript with comments")
        << 0 << "" << true << false << "<SCRIPT LANGUAGE=VBSCRIPT>\r\n<!-- Script starts here ----\r\n"
        << "---- Script ends here -->\r\n</SCRIPT>\r\n";
    QTest::newRow("javascript") << 1 << "" << false << false << "<SCRIPT LANGUAGE=JSCRIPT>\r\n" << "</SCRIPT>\r\n";
    QTest::newRow("livescript lower, comments keep case")
        << 2 << "" << true << true << "<script language=livescript>\r\n<!-- Script starts here ----\r\n"
        << "---- Script ends here -->\r\n</script>\r\n";
    QTest::newRow("other empty") << 3 << "  " << false << false << "<SCRIPT>\r\n" << "</SCRIPT>\r\n";
    QTest::newRow("other") << 3 << "Tcl" << false << false << "<SCRIPT LANGUAGE=Tcl>\r\n" << "</SCRIPT>\r\n";
}

void TstMediaMarkup::script()
{
    QFETCH(int, option);
    QFETCH(QString, language);
    QFETCH(bool, comments);
    QFETCH(bool, lower);
    QFETCH(QString, start);
    QFETCH(QString, end);
    ScriptSettings s;
    s.option = option;
    s.language = language;
    s.includeComments = comments;
    const WrapMarkup m = BuildScriptTag(s, lower);
    QCOMPARE(m.start, start);
    QCOMPARE(m.end, end);
}

void TstMediaMarkup::object_data()
{
    QTest::addColumn<ObjectSettings>("s");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    ObjectSettings cls;
    cls.classId = "clsid:1234-AB";
    // Only the fields that are filled in are written. A class id alone gives a single indented
    // attribute line.
    QTest::newRow("class id only") << cls << false << "<OBJECT\r\n    CLASSID=\"clsid:1234-AB\"\r\n>\r\n" << "</OBJECT>\r\n";
    ObjectSettings flags;
    flags.declare = flags.shapes = true;
    // The declare and shapes flags appear as bare words on the first line, before the line break.
    // No attribute lines follow them.
    QTest::newRow("declare and shapes lower") << flags << true << "<object declare shapes\r\n>\r\n" << "</object>\r\n";
    ObjectSettings all;
    all.id = "o1";
    all.codeBase = "cb";
    all.codeType = "application/java-vm";
    all.classId = "clsid:9";
    all.dataUrl = "d.avi";
    all.dataType = "video/x-msvideo";
    all.width = "1";
    all.height = "2";
    all.hspace = "3";
    all.vspace = "4";
    all.border = "0";
    all.standby = "Wait";
    // Alignment 3 gives ALIGN=LEFT. The row fixes the full attribute order, with text values
    // quoted and numbers unquoted. The PARAM lines come after ">\r\n", each ending with \r\n.
    all.alignment = 3;
    all.parameters = {"<PARAM NAME=x>", "<PARAM NAME=y>"};
    QTest::newRow("every line in order")
        << all << false
        << "<OBJECT\r\n    ID=\"o1\"\r\n    CODEBASE=\"cb\"\r\n    CODETYPE=\"application/java-vm\"\r\n    CLASSID=\"clsid:9\"\r\n"
           "    DATA=\"d.avi\"\r\n    TYPE=\"video/x-msvideo\"\r\n    WIDTH=1\r\n    HEIGHT=2\r\n    HSPACE=3\r\n    VSPACE=4\r\n"
           "    BORDER=0\r\n    STANDBY=\"Wait\"\r\n    ALIGN=LEFT\r\n>\r\n<PARAM NAME=x>\r\n<PARAM NAME=y>\r\n"
        << "</OBJECT>\r\n";
}

void TstMediaMarkup::object()
{
    QFETCH(ObjectSettings, s);
    QFETCH(bool, lower);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const WrapMarkup m = BuildObjectTag(s, lower);
    QCOMPARE(m.start, start);
    QCOMPARE(m.end, end);
}

void TstMediaMarkup::paramTag_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("valueType");
    QTest::addColumn<QString>("dataType");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("line");
    // NAME is written unquoted and as given, spaces included. The value type keyword sits between
    // the name and VALUE. Whitespace-only values and data types are left out. Lower case lowers
    // PARAM, NAME, VALUE and the keyword ("REF" becomes "ref"), but not the name or the value
    // text.
    QTest::newRow("example") << "autoplay" << "true" << "DATA" << "text/plain" << false
                             << "<PARAM NAME=autoplay DATA VALUE=\"true\" TYPE=\"text/plain\">";
    QTest::newRow("value only, name with spaces") << "my name" << "v" << "" << "  " << false
                                                  << "<PARAM NAME=my name VALUE=\"v\">";
    QTest::newRow("lower keeps values") << "Speed" << "Fast" << "REF" << "" << true
                                        << "<param name=Speed ref value=\"Fast\">";
    QTest::newRow("blank value skipped") << "n" << "  " << "" << "" << false << "<PARAM NAME=n>";
}

void TstMediaMarkup::paramTag()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, valueType);
    QFETCH(QString, dataType);
    QFETCH(bool, lower);
    QFETCH(QString, line);
    QCOMPARE(MakeParamTag(name, value, valueType, dataType, lower), line);
}

void TstMediaMarkup::paramListEdits()
{
    ParamList list;
    const ParamEntry a{"a", "1", "", ""}, b{"b", "2", "", ""}, c{"c", "3", "", ""};
    // Each edit returns an empty string on success or the message shown to the user. Replacing in
    // an empty list is refused before the selection is checked.
    QCOMPARE(list.replace(a, -1), QString("There is nothing to replace."));
    // A blank name is refused before the position is looked at.
    QCOMPARE(list.insert(ParamEntry{"  ", "", "", ""}, -1), QString("Please define a name for the parameter"));
    // Inserting needs a selected row, except in an empty list.
    QCOMPARE(list.insert(a, -1), QString()); // empty list: goes to the top
    QCOMPARE(list.append(c), QString());
    QCOMPARE(list.insert(b, -1), QString("Please select a list item to indicate where the text should be inserted."));
    // Inserting at row 1 puts b between a and c, giving the order a, b, c.
    QCOMPARE(list.insert(b, 1), QString());
    QCOMPARE(list.lines(false), QStringList({"<PARAM NAME=a VALUE=\"1\">", "<PARAM NAME=b VALUE=\"2\">",
                                             "<PARAM NAME=c VALUE=\"3\">"}));
    QCOMPARE(list.replace(c, -1), QString("Please select a list item to replace."));
    // The name check comes before the replace, so an empty entry at a valid row is still refused.
    QCOMPARE(list.replace(ParamEntry{}, 0), QString("Please define a name for the parameter"));
    QCOMPARE(list.replace(ParamEntry{"z", "", "OBJECT", ""}, 0), QString());
    // The empty value writes no VALUE attribute, and the OBJECT type keyword is lowered along with
    // the tag.
    QCOMPARE(list.lines(true).first(), QString("<param name=z object>"));
    QCOMPARE(list.checkDelete(-1), QString("Please select a list item to delete."));
    // Both a missing selection and a row past the end (5 in a list of 3) give the same message.
    QCOMPARE(list.checkDelete(5), QString("Please select a list item to delete."));
    // Removing row 1 drops b, so c moves up to row 1.
    list.remove(1);
    ParamEntry got;
    QCOMPARE(list.entryAt(1, got), QString());
    QCOMPARE(got.name, QString("c"));
    QCOMPARE(list.size(), 2);
    list.clear();
    QCOMPARE(list.entryAt(0, got), QString("There are no items to edit."));
}

void TstMediaMarkup::classIds()
{
    QTemporaryDir program, ini;
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Sections count only when their names are in braces and have a Name key; the braces are
    // stripped from the guid. AAA-1 is listed under Control even though its value is empty. CCC-3
    // has no name, "no braces" lacks the braces, and DDD-4 has neither key, so none of those three
    // is listed.
    write(program.path() + "/classids.ini",
          "[{AAA-1}]\r\nName=Calendar Control\r\nControl=\r\nInsertable=1\r\n"
          "[{BBB-2}]\r\nName=Sheet\r\nInsertable=1\r\n"
          "[{CCC-3}]\r\nControl=1\r\n"          // no name: left out
          "[no braces]\r\nName=Bad\r\nControl=1\r\n"
          "[{DDD-4}]\r\nLocalServer32=/opt/x\r\n");
    // The second file uses bare line feeds and lower-case keys, and its "control=yes" entry is
    // still listed under Control.
    write(ini.path() + "/classids.ini", "[{EEE-5}]\nname=Mine\ncontrol=yes\n");
    const QStringList files = ClassIdFiles(program.path(), ini.path() + "/");
    QCOMPARE(files.size(), 2);
    // The results follow the file order, program folder first, so EEE-5 comes after AAA-1. Under
    // Insertable, AAA-1 and BBB-2 are listed in the order of their sections.
    const QList<ClassIdEntry> controls = ScanClassIds(files, "Control");
    QCOMPARE(controls.size(), 2);
    QCOMPARE(controls[0].name, QString("Calendar Control"));
    QCOMPARE(controls[0].guid, QString("AAA-1"));
    QCOMPARE(controls[1].guid, QString("EEE-5"));
    const QList<ClassIdEntry> insertable = ScanClassIds(files, "Insertable");
    QCOMPARE(insertable.size(), 2);
    QCOMPARE(insertable[1].name, QString("Sheet"));
    // The same folder is read once; missing files give nothing.
    QCOMPARE(ClassIdFiles(program.path(), program.path()).size(), 1);
    QVERIFY(ScanClassIds({program.path() + "/none.ini"}, "Control").isEmpty());
}

void TstMediaMarkup::classIdNote()
{
    const QStringList files{"/opt/quire/classids.ini", "/home/u/.config/Quire97/classids.ini"};
    // With the flag clear, the note names each file, joined by " and ".
    QCOMPARE(ClassIdSourceNote(files, false),
             QString("Listed from /opt/quire/classids.ini and /home/u/.config/Quire97/classids.ini."));
    // With the flag set, the note names the file and describes the expected form: [{GUID}]
    // sections with the Name, Control and Insertable keys.
    const QString none = ClassIdSourceNote(files.mid(0, 1), true);
    QVERIFY2(none.contains("/opt/quire/classids.ini") && none.contains("[{GUID}]") && none.contains("Name") &&
                 none.contains("Control") && none.contains("Insertable"),
             qPrintable(none));
}

void TstMediaMarkup::quotedValues_data()
{
    // The shared rows supply the value and written columns fetched below: an input string, and how
    // it must appear once quoted in a tag.
    addHostileValueRows();
}

// Every quoted value of the element dialogs goes through one rule.
void TstMediaMarkup::quotedValues()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    // Each expect call records in missing any attribute whose quoted value is not found. All
    // failures are then reported together in a single check at the end.
    QuotedValueCheck check{written, {}};
    FontSettings font;
    font.face = value;
    font.includeFace = true;
    check.expect(BuildFontStartTag(font, false), "FACE");
    SoundSettings sound;
    sound.file = value;
    check.expect(BuildBgSoundTag(sound, false), "SRC");
    VideoSettings video;
    video.url = value;
    video.altText = value;
    check.expect(BuildVideoTag(video, false), "DYNSRC");
    // The same tag is checked twice, because both DYNSRC and ALT take the value.
    check.expect(BuildVideoTag(video, false), "ALT");
    EmbedSettings embed;
    embed.srcUrl = embed.name = value;
    for (const char *name : {"SRC", "NAME"})
        check.expect(BuildEmbedTag(embed, false), name);
    AppletSettings applet;
    applet.name = applet.codeBase = applet.code = applet.altText = value;
    for (const char *name : {"NAME", "CODEBASE", "CODE", "ALT"})
        check.expect(BuildAppletTag(applet, false).start, name);
    ObjectSettings object;
    object.id = object.codeBase = object.codeType = object.classId = object.dataUrl = object.dataType =
        object.standby = value;
    for (const char *name : {"ID", "CODEBASE", "CODETYPE", "CLASSID", "DATA", "TYPE", "STANDBY"})
        check.expect(BuildObjectTag(object, false).start, name);
    // The value type is empty, so only VALUE and TYPE take the value, and only those two are
    // checked.
    const QString param = MakeParamTag("p", value, QString(), value, false);
    check.expect(param, "VALUE");
    check.expect(param, "TYPE");
    QVERIFY2(check.missing.isEmpty(), qPrintable(check.missing.join("\n")));
}

QTEST_GUILESS_MAIN(TstMediaMarkup)
#include "tst_mediamarkup.moc"
