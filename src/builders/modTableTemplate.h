#pragma once
// The template command of the Table Tags dialog: asks for the template's
// shape and puts the table skeleton into the active document as built.

// True when the template went in (the dialog was left with OK and a document
// window is active).
bool RunTableTemplate();
