#pragma once

namespace Ombrel {

// QML registration of the layout classes under `uri` 1.0. The three groups follow the order in
// which the common module registers its types; `registerLayoutTypes` runs all three.
void registerLayoutAttachedTypes(const char *uri);  // TableCell, Container, ExtraAnchors
void registerLayoutEnumTypes(const char *uri);      // FlowDirections, HorizontalDirections, TableCellPosH, TableCellPosV, VerticalDirections
void registerLayoutItemTypes(const char *uri);      // TableDiv, ColumnContainer, GridContainer, RowContainer, StackContainer, TableContainer
void registerLayoutTypes(const char *uri);

} // namespace Ombrel
