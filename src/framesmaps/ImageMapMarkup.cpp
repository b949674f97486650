/*
 * Builds the HTML text for an image map. MapPictureSource turns the picture's path into the IMG
 * tag's source. CreateMapTags joins an optional IMG line, the MAP element and the AREA text each
 * hot spot makes for itself, in the order of the list it is given.
 */
#include "ImageMapMarkup.h"

#include "AttributeText.h"
#include "HotSpots.h"
#include "modImages.h"
#include "modUtilities.h"

#include <QUrl>

QString MapPictureSource(const QString &path, const MapTextOptions &o)
{
    const QString text = ImageUrlForFile(path, o.FullPath, o.ForwardSlashes, o.LowerCase);
    if (!o.FullPath)
        return QString::fromUtf8(QUrl::toPercentEncoding(text));
    return TagCase(QStringLiteral("FILE://")) + QString::fromUtf8(QUrl::toPercentEncoding(text, "/"));
}

QString CreateMapTags(const QString &mapName, const QString &picturePath, QSize pictureSize,
                      const MapTextOptions &o, const QList<const cHotSpot *> &spots)
{
    const QString name = EscapeAttributeValue(mapName);
    QString text;
    if (o.GenImageTag && !picturePath.isEmpty()) {
        text += TagCase(QStringLiteral("<IMG SRC=\"")) + MapPictureSource(picturePath, o) +
                TagCase(QStringLiteral("\" WIDTH=")) + QString::number(pictureSize.width()) +
                TagCase(QStringLiteral(" HEIGHT=")) + QString::number(pictureSize.height()) +
                TagCase(QStringLiteral(" USEMAP=\"#")) + name + QStringLiteral("\">\r\n");
    }
    text += TagCase(QStringLiteral("<MAP NAME=\"")) + name + QStringLiteral("\">\r\n");
    for (const cHotSpot *spot : spots)
        text += spot->CreateAreaTag();
    text += TagCase(QStringLiteral("</MAP>")) + QStringLiteral("\r\n");
    return text;
}
