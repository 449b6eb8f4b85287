#pragma once
// The coin box of the main menu and the store: the balance in its pill at the top right.

// Draws the box and `balance` in it. A long balance (8 digits and more) is drawn smaller
// so that it stays inside the pill.
void drawCoinsBox(int balance);
