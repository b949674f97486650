#pragma once
// The rows of the frame set and image map commands on the surfaces that show them.

void DeclareFramesMapsRows();
