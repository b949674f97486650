#pragma once
// The named places of the surfaces' layouts where a later subsystem's rows go
// (CommandRows::place in the layout, DeclareRows in the subsystem). Rows
// declared into one place follow one another in the order declared.

namespace Place {

// The main window's menus.
inline constexpr char mainFileTextTools[] = "mainFileTextTools";
inline constexpr char mainFilePreview[] = "mainFilePreview";
inline constexpr char mainSpecialFramesMaps[] = "mainSpecialFramesMaps";
inline constexpr char mainUrlManager[] = "mainUrlManager";
inline constexpr char mainPublishing[] = "mainPublishing";

// The main window's tool bars.
inline constexpr char barBuilders[] = "barBuilders";
inline constexpr char barUrlManager[] = "barUrlManager";
inline constexpr char barPublishing[] = "barPublishing";
inline constexpr char barFont[] = "barFont";
inline constexpr char barBackground[] = "barBackground";
inline constexpr char barFramesMaps[] = "barFramesMaps";

// The document window's menus.
inline constexpr char docFileTextTools[] = "docFileTextTools";
inline constexpr char docFilePreview[] = "docFilePreview";
inline constexpr char docTestPreview[] = "docTestPreview";
inline constexpr char docEditTextTools[] = "docEditTextTools";
inline constexpr char docFiltersTextTools[] = "docFiltersTextTools";
inline constexpr char docIsoTextTools[] = "docIsoTextTools";
inline constexpr char docCommandUrlManager[] = "docCommandUrlManager";
inline constexpr char docCommandElements[] = "docCommandElements";
inline constexpr char docSpecialColors[] = "docSpecialColors";
inline constexpr char docSpecialUrlManager[] = "docSpecialUrlManager";
inline constexpr char docSpecialTables[] = "docSpecialTables";
inline constexpr char docSpecialFramesMaps[] = "docSpecialFramesMaps";
inline constexpr char docSpecialForms[] = "docSpecialForms";
inline constexpr char docSpecialElements[] = "docSpecialElements";
inline constexpr char docUrlManager[] = "docUrlManager";
inline constexpr char docObjectsElements[] = "docObjectsElements";
inline constexpr char docPublishing[] = "docPublishing";

// The document window's tool strip, the tag palette and the popup menus.
inline constexpr char stripTextTools[] = "stripTextTools";
inline constexpr char stripPreview[] = "stripPreview";
inline constexpr char paletteRule[] = "paletteRule";
inline constexpr char popupTextTools[] = "popupTextTools";
inline constexpr char popupElements[] = "popupElements";
inline constexpr char popupPreview[] = "popupPreview";

} // namespace Place
