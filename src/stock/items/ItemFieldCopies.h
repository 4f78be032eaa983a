#pragma once

class Table;

// Fields of an item that start as copies of others: a new item's link code, barcode and ALU
// take its PLU code; empty descriptions take the description; an empty order cost takes the
// unit cost.
class ItemFieldCopies {
public:
    explicit ItemFieldCopies(Table &item);
};
