/* Beside the front of .text, where the functions that every start runs are
   placed: the start's .init, and the stubs through which every call to a
   string function goes (its variant is picked at the start). Left at the end
   of the program, they would bring another block of it into memory. */
SECTIONS
{
  .init : { KEEP (*(SORT_NONE(.init))) }
  .iplt : { *(.iplt) }
} INSERT BEFORE .text;
