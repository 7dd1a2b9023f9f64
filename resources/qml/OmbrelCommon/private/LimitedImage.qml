import QtQuick 2.15

// A picture of the image cache in a box, read at the size that covers the box (as Qt Quick reads
// a picture kept in its shape) but never at more than `limit`, the largest size the picture rule
// lets a view ask of its reader: a thin picture is drawn enlarged, never decoded enlarged, and a
// JPEG too large for the decoding budget is read reduced. A picture and its limit come from one
// cache entry and change together: the image takes both at the end of the turn in which either
// changed, so a new picture is never read at the old one's limit, nor the old one at the new.
// The picture is shown as its orientation says: its limit is the upright picture's.
Image {
    id: _self

    property url picture
    property size limit // none (a side of 0 or less): the box alone
    // The reader turns the picture a quarter (an image cache entry's imageTurned): it is asked
    // for the size with its sides swapped, as it reads the picture before turning it.
    property bool turned: false
    // The reader would stretch what it draws to another shape (an image cache entry's
    // imageReadWhole): it is asked for no size.
    property bool readWhole: false

    // What changed since the picture last shown: the picture or its limit (a new read), or only
    // the box (a new size). A data URL is never turned into text to compare: it may hold megabytes.
    property bool _pictureChanged: true

    asynchronous: true
    autoTransform: true
    cache: false
    smooth: true

    // A box without a side yet (not laid out) reads a pixel: it reads again at its size once it
    // has one, never at the limit, the size of a picture's enlarged preview.
    function _limited(side, most) {
        return (most > 0 ? Math.min(side, most) : side);
    }

    function _readSize() {
        var width = Math.max(1, Math.round(_limited(_self.width, _self.limit.width)));
        var height = Math.max(1, Math.round(_limited(_self.height, _self.limit.height)));
        return (_self.turned ? Qt.size(height, width) : Qt.size(width, height));
    }

    function _setReadSize() {
        if (_self.readWhole)
            _self.sourceSize = undefined;
        else
            _self.sourceSize = _self._readSize();
    }

    function _show() {
        if (!_self._pictureChanged) {
            _self._setReadSize();
            return;
        }
        // The old read is let go before the new size is set, the new picture asked for after it.
        _self._pictureChanged = false;
        _self.source = "";
        _self._setReadSize();
        _self.source = _self.picture;
    }

    function _pictureOrLimitChanged() {
        _self._pictureChanged = true;
        Qt.callLater(_show);
    }

    onPictureChanged: _pictureOrLimitChanged()
    onLimitChanged: _pictureOrLimitChanged()
    onTurnedChanged: _pictureOrLimitChanged()
    onReadWholeChanged: _pictureOrLimitChanged()
    onWidthChanged: Qt.callLater(_show)
    onHeightChanged: Qt.callLater(_show)
    Component.onCompleted: _show()
}
