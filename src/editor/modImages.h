#pragma once
// The image tag: the image dialog and the IMG tag its settings make. The
// settings, the keyword tables and the image file chooser are in
// ImageState.h, the picture preview in frmImagePreview.h (both also used by
// the table, object and image map dialogs).

#include "ImageState.h"

// The IMG tag of a record with the given keyword table, ending in CR LF.
QString ComposeImageTag(const ImageAttributesRecord &record, const QStringList &tagWords);

// Shows the image dialog; the tag and CR LF, or "" when cancelled.
QString BuildImageTag();
// The tag into the active document window.
void InsertImageTag();
// Shows the image dialog; its URL box text ("TEXT CANCELLED" after Cancel).
QString AskImageTag();

// Plugs the image command into the main window's Image button.
void RegisterImages();
