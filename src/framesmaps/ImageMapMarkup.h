#pragma once
// The text Create Map puts into a document: an optional IMG tag that uses the
// map, the MAP element and one AREA line per hot spot.

#include <QList>
#include <QSize>
#include <QString>

class cHotSpot;

struct MapTextOptions {
    bool FullPath = true;        // else the file name only
    bool LowerCase = true;       // lower-case the picture's file name
    bool ForwardSlashes = true;
    bool GenImageTag = false;
};

// The picture's reference in the IMG tag: a full path as a file URL
// ("file:///home/..."), a file name alone as a relative reference;
// percent-encoded where a URL needs it.
QString MapPictureSource(const QString &path, const MapTextOptions &options);

// The whole text, CR LF after every line. The IMG line is left out when
// there is no picture (an empty path).
QString CreateMapTags(const QString &mapName, const QString &picturePath, QSize pictureSize,
                      const MapTextOptions &options, const QList<const cHotSpot *> &spots);
