// The INI keys the document editor keeps.

#include "modEditor.h"

#include "SettingKeys.h"

// Each row gives a key's number, section, name, type, the Settings member it fills and its
// default; section names used by several rows are held once in the locals below.
void RegisterEditorSettings()
{
    using T = SettingType;
    const QString style = QStringLiteral("HTML Style");
    const QString font = QStringLiteral("Default Font");
    const QString display = QStringLiteral("Display");
    const QString dirs = QStringLiteral("Directories");
    SettingsTable t;
    // The font rows are Text even for size, bold and italic, so their defaults are strings such as
    // "9" and "0". The numbers skip values such as 6, 17, 21 and 28 to 39, and only the LineBreaks
    // row carries a seventh field, false.
    t.keys = {
        {5, QStringLiteral("Auto File Save"), QStringLiteral("SaveOnClose"), T::Bool, &Settings::SaveOnClose, false},
        {7, style, QStringLiteral("LowerCaseFlag"), T::Bool, &Settings::LowerCaseFlag, false},
        {8, style, QStringLiteral("UseColoredTags"), T::Bool, &Settings::UseColoredTags, false},
        {9, style, QStringLiteral("BracketParagraphs"), T::Bool, &Settings::BracketParagraphs, false},
        {10, style, QStringLiteral("BracketParagraphsStyle"), T::Int, &Settings::BracketParagraphsStyle, 0},
        {11, font, QStringLiteral("FontName"), T::Text, &Settings::DefaultFontName, QStringLiteral("FixedSys")},
        {12, font, QStringLiteral("FontSize"), T::Text, &Settings::DefaultFontSize, QStringLiteral("9")},
        {13, font, QStringLiteral("FontBold"), T::Text, &Settings::DefaultFontBold, QStringLiteral("0")},
        {14, font, QStringLiteral("FontItalic"), T::Text, &Settings::DefaultFontItalic, QStringLiteral("0")},
        // Read when the main window is made (LoadLineBreaks).
        {15, QStringLiteral("Paragraph Button"), QStringLiteral("LineBreaks"), T::Int, &Settings::LineBreaks, 0, false},
        {16, QStringLiteral("Unix Options"), QStringLiteral("ConvertUnixFlag"), T::Bool, &Settings::ConvertUnixFlag, false},
        {18, display, QStringLiteral("BasicToolsTop"), T::Number, &Settings::BasicToolsTop, 0.0},
        {19, display, QStringLiteral("BasicToolsLeft"), T::Number, &Settings::BasicToolsLeft, 0.0},
        {20, display, QStringLiteral("BasicToolsVisible"), T::Bool, &Settings::BasicToolsVisible, false},
        {22, display, QStringLiteral("UserToolsTop"), T::Number, &Settings::UserToolsTop, 0.0},
        {23, display, QStringLiteral("UserToolsLeft"), T::Number, &Settings::UserToolsLeft, 0.0},
        {24, display, QStringLiteral("UserToolsVisible"), T::Bool, &Settings::UserToolsVisible, false},
        {25, display, QStringLiteral("UserToolsSize"), T::Int, &Settings::UserToolsSize, 0},
        {26, display, QStringLiteral("UserToolsWidth"), T::Int, &Settings::UserToolsWidth, 0},
        {27, display, QStringLiteral("UserToolsHeight"), T::Int, &Settings::UserToolsHeight, 0},
        {40, dirs, QStringLiteral("SaveDirectory"), T::Text, &Settings::SaveDirectory, QString()},
        {41, dirs, QStringLiteral("OpenDirectory"), T::Text, &Settings::OpenDirectory, QString()},
        {42, dirs, QStringLiteral("ImageDirectory"), T::Text, &Settings::ImageDirectory, QString()},
    };
    RegisterSettingsTable(t);
}
