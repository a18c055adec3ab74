// A page that uses every element and attribute the callers hand to the
// control. Its first row has fixed geometry (cells 100 pixels wide from the
// top-left corner, padding 8), so pixel probes know where to look:
//   x 0-100 red, 100-200 blue-to-green gradient, 200-300 bitmap 1010
//   (magenta), 300-400 raw-data BMP "COPYBMP" (orange), 400-500 bold "MMMMMM",
//   500-600 the same text plain, and from (608, 8) a table with yellow
//   background and spacing 4 whose row is cyan; beyond x 800 the body's
//   colour #F0F0FF.
#pragma once

const wchar_t kDemoPage[] =
    L"<html><head><title>not shown</title></head><body bgcolor=#F0F0FF marginleft=0>"
    L"<table cellspacing=0 cellpadding=8 border=0><tr>"
    L"<td width=100 valign=top bgcolor=#FF0000>&nbsp;</td>"
    L"<td width=100 valign=top bgcolorleft=#0000FF bgcolorright=#00FF00>&nbsp;</td>"
    L"<td width=100 valign=top><img src=\"RES:1010\"></td>"
    L"<td width=100 valign=top><img src=\"RES:COPYBMP\"></td>"
    L"<td width=100 valign=top><b>MMMMMM</b></td>"
    L"<td width=100 valign=top>MMMMMM</td>"
    L"<td width=200 valign=top><table cellspacing=4 cellpadding=4 bgcolor=#FFFF00 width=100%>"
    L"<tr bgcolor=#00FFFF><td>&nbsp;</td></tr></table></td>"
    L"</tr></table>"
    L"<h3>Heading three</h3><h4>Heading four</h4>"
    L"<p align=center><font face=\"Arial\" size=\"+2\">Bigger Arial,</font> <font size=1>small,</font>"
    L" <i>italic</i> and <b>bold</b> text.</p>"
    L"<p align=right>A paragraph on the right.<br>Second line after a break.</p>"
    L"<ul><li>First item</li><li>Second item with a <a href=\"copy-classname\" title=\"Copy\">copy link</a></li></ul>"
    L"<table cellpadding=3 cellspacing=2 border=1 width=90% bgcolor=#FFFFFF>"
    L"<tr bgcolor=#E0E0E0><td width=30% nowrap><b>Class&nbsp;name</b></td><td>Button &amp; friends</td></tr>"
    L"<tr><td nowrap>Window text</td><td align=right>OK</td></tr></table>"
    L"<p>Jump to the <a href=\"#end\">end</a>. <a name=\"end\">The end.</a></p>"
    L"</body></html>";
