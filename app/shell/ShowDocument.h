// Bringing an open document to the front.
#pragma once

class Document;

// Activates the child frame of the document's first view (restored when it
// was minimised); false when the document has no view.
bool ActivateDocument(Document* document);
