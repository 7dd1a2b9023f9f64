// Paints every covered pixel of the source in one colour; the source's alpha is kept as coverage.
varying highp vec2 qt_TexCoord0;
uniform lowp float qt_Opacity;
uniform lowp sampler2D source;
uniform lowp vec4 color;

void main()
{
    gl_FragColor = color * texture2D(source, qt_TexCoord0).a * qt_Opacity;
}
